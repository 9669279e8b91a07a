#include "devkit/server/modules/Modules.h"
#include "operation.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace operation = msg::operation;

// The rewards of these features are not served, so no event runs and nothing has been drawn.

constexpr uint32_t kFirstCycle = 1;

void listEvents(Call& call) { call.send(operation::MessageGetOperationInfoResponse()); }

void getSevenDays(Call& call) {
  operation::MessageGetSevenOnlineInfoResponse reply;
  *reply.mutable_onlinedays() = call.player().data.days_online();
  reply.set_drawmask(0);
  reply.set_days(call.player().dayNumber());
  call.send(reply);
}

void getSignIn(Call& call) {
  operation::MessageQuerySigninInfoResponse reply;
  reply.mutable_info()->set_groups(kFirstCycle);
  reply.mutable_rewardinfo()->set_groups(kFirstCycle);
  call.send(reply);
}

}  // namespace

void addOperationRoutes(Routes& routes) {
  routes.add(eMessageOperation_GetOperationInfo_C, listEvents);
  routes.add(eMessageOperation_GetSevenOnlineInfo_C, getSevenDays);
  routes.add(eMessageOperation_QuerySigninInfo_C, getSignIn);
}

}  // namespace server
