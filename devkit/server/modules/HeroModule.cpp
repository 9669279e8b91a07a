/*
 * Answers two requests from the player's saved data: one for the hero list with leader and
 * formation, one for the soul count. Both handlers only read and copy, so neither depends on the
 * other having run.
 */
#include "devkit/server/modules/Modules.h"
#include "hero.pb.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace hero = msg::hero;

void listHeroes(Call& call) {
  const saved::Player& data = call.player().data;
  hero::MessageHeroListResponse reply;
  reply.set_leader(data.leader());
  *reply.mutable_group() = data.heroes();
  *reply.mutable_formation() = data.formation();
  call.send(reply);
}

void getSoul(Call& call) {
  msg::role::MessageGetSoulInfoResponse reply;
  reply.set_soul(call.player().data.soul());
  call.send(reply);
}

}  // namespace

void addHeroRoutes(Routes& routes) {
  routes.add(eMessageHero_HeroList_C, listHeroes);
  routes.add(eMessageRole_GetSoulInfo_C, getSoul);
}

}  // namespace server
