#include "devkit/server/modules/Modules.h"
#include "utils.pb.h"

namespace server {
namespace {

using namespace velmora;

void ping(Call& call) {
  msg::utils::MessageUtilsPing reply;
  reply.set_timestamp(now());
  call.send(reply);
}

void echo(Call& call, const msg::utils::MessageUtilsEcho& request) { call.send(eMessageUtils_Echo_CS, request); }

}  // namespace

void addUtilsRoutes(Routes& routes) {
  routes.add(eMessageUtils_Ping_CS, ping, Needs::Nothing);
  routes.add(eMessageUtils_Echo_CS, echo, Needs::Nothing);
}

}  // namespace server
