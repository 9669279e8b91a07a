#include "arena.pb.h"
#include "devkit/server/modules/Modules.h"

namespace server {
namespace {

using namespace velmora;

/// The arena keeps no ladder, so every player is unranked.
void getStanding(Call& call) {
  msg::arena::MessageGetArenaInfoResponse reply;
  reply.set_rank(0);
  reply.set_toprank(0);
  reply.set_wincount(0);
  reply.set_pktimes(call.player().today(msg::eDoneType_ArenaPK));
  reply.set_buytimes(call.player().today(msg::eDoneType_BuyArenaTimes));
  reply.set_cdtime(0);
  call.send(reply);
}

}  // namespace

void addArenaRoutes(Routes& routes) { routes.add(eMessageArena_ArenaInfo_C, getStanding); }

VELMORA_SERVER_ROUTES(addArenaRoutes);

}  // namespace server
