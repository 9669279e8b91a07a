// The seven-day login: a reward for each day of the role's first week on which he came, each taken once.

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/modules/Modules.h"
#include "operation.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace operation = msg::operation;

void getSevenDays(Call& call) {
  const Player& player = call.player();
  operation::MessageGetSevenOnlineInfoResponse reply;
  reply.set_drawmask(player.data.seven_days().drawn());
  reply.set_days(player.dayNumber());
  ListRoom room(reply);
  listKnown(room, player.data.days_online(), *reply.mutable_onlinedays(),
            [&player](uint32_t day) { return day >= 1 && day <= player.dayNumber(); });
  call.send(reply);
}

/// The reward of a day on which the role came; a hero among it is announced after the reply.
void takeDay(Call& call, const operation::MessageGetSevenOnlineRewardRequest& request) {
  Player& player = call.player();
  const uint32_t day = request.day();
  const auto& row = need(cfgRow<CheckinSevenonlinedayCfg>(static_cast<int>(day)),
                         operation::eErrorcodeOperation_SevenOnlineDaysInvalidDay);
  require(day >= 1 && day <= 32, operation::eErrorcodeOperation_SevenOnlineDaysInvalidDay);
  require(rules::contains(player.data.days_online(), day), operation::eErrorcodeOperation_SevenOnlineDaysInvalidDay);
  saved::SevenDays& state = *player.data.mutable_seven_days();
  const uint32_t bit = 1U << (day - 1);
  require((state.drawn() & bit) == 0, operation::eErrorcodeOperation_SevenOnlineDaysHasGot);

  state.set_drawn(state.drawn() | bit);
  spendAndGrant(call, {.grant = rules::rewardsOf(row.getReward())});
  operation::MessageGetSevenOnlineRewardResponse reply;
  reply.set_drawmask(state.drawn());
  call.send(reply);
}

}  // namespace

void addSevenDayRoutes(Routes& routes) {
  routes.add(eMessageOperation_GetSevenOnlineInfo_C, getSevenDays);
  routes.add(eMessageOperation_GetSevenOnlineReward_C, takeDay);
}

VELMORA_SERVER_ROUTES(addSevenDayRoutes);

}  // namespace server
