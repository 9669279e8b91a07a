/*
 * Changes which heroes fight, where they stand and who leads them. The formation is a list of hero
 * ids by place, with 0 for an empty one, and a hero's state follows its entering or leaving that
 * list. Both handlers first fill up a short list, then check and change it, and answer with the
 * whole formation.
 */
#include <algorithm>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/Lists.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/hero/HeroRoutes.h"
#include "hero.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace hero = msg::hero;

/// Of the six places, one always stays free.
constexpr int kMostFighters = 5;
// Requests count places from 1, so 0 is free to mean leaving the formation: position 1 is index 0
// and position 6 is index 5.
constexpr uint32_t kWithdrawn = 0;

void withdraw(Player& player, uint32_t heroId) {
  // The leader has to stay in the formation, so another hero must be made leader first. This also
  // stops a newcomer from replacing the leader, as replacing goes through here.
  require(heroId != player.data.leader(), hero::eErrorcodeHero_LeaderCannotDown);
  const int index = rules::indexOf(player.seats(), heroId);
  require(index >= 0, hero::eErrorcodeHero_HeroNotinFormation);
  player.data.set_formation(index, 0);
  // A place that names a hero the player does not have, as a damaged record may, is merely cleared.
  if (Hero* hero = player.findHero(heroId)) hero->set_state(hero::eHeroState_Hire);
}

/// A hero of the formation swaps places with whoever stands there; any other replaces them.
void place(Player& player, Hero& placed, int index) {
  auto& formation = *player.data.mutable_formation();
  // A swap leaves the number of fighters and their states alone, so it needs no other check, even
  // when the other place is empty.
  if (const int from = rules::indexOf(player.seats(), placed.heroid()); from >= 0) {
    formation.SwapElements(from, index);
    return;
  }
  // The old hero leaves before the count is taken. With five fighters, replacing one counts 4 and
  // passes, while taking the empty sixth place counts 5 and is refused.
  if (formation[index] != 0) withdraw(player, formation[index]);
  require(kFormationPlaces - std::ranges::count(player.seats(), 0u) < kMostFighters, hero::eErrorcodeHero_FightFull);
  formation[index] = placed.heroid();
  placed.set_state(hero::eHeroState_Fight);
}

/// A formation always has its six places, whatever was saved.
void completePlaces(Player& player) {
  if (player.data.formation_size() < kFormationPlaces) player.data.mutable_formation()->Resize(kFormationPlaces, 0);
}

void setFormation(Call& call, const hero::MessageSetFormationRequest& request) {
  Player& player = call.player();
  // This must come first, because a place is later reached by its index without another check of
  // the list's length.
  completePlaces(player);
  require(std::cmp_less_equal(request.position(), kFormationPlaces), hero::eErrorcodeHero_InvalidFormationPos2);
  Hero& moved = need(player.findHero(request.hero()), hero::eErrorcodeHero_FormatInvalidHeroID);
  if (request.position() == kWithdrawn) {
    withdraw(player, moved.heroid());
  } else {
    place(player, moved, static_cast<int>(request.position()) - 1);
  }
  hero::MessageSetFormationResponse reply;
  reply.mutable_formation()->Add(player.seats().begin(), player.seats().end());
  call.send(reply);
}

void setLeader(Call& call, const hero::MessageSetLeaderRequest& request) {
  Player& player = call.player();
  completePlaces(player);
  const uint32_t heroId = request.leaderid();
  require(player.findHero(heroId), hero::eErrorcodeHero_SetLeaderInvalidHeroID);
  // Together with the leader check in withdraw, this keeps the leader among the fighters.
  require(rules::contains(player.seats(), heroId), hero::eErrorcodeHero_SetLeaderNotFighting);
  const RoleCfg* row = cfgRow<RoleCfg>(heroId);
  require(row && row->getLeader(), hero::eErrorcodeHero_SetLeaderCannotBeLeader);

  player.data.set_leader(heroId);
  hero::MessageSetLeaderResponse reply;
  reply.set_leaderid(heroId);
  reply.mutable_formation()->Add(player.seats().begin(), player.seats().end());
  call.send(reply);
}

}  // namespace

void addFormationRoutes(Routes& routes) {
  routes.add(eMessageHero_SetFormation_C, setFormation);
  routes.add(eMessageHero_SetLeader_C, setLeader);
}

VELMORA_SERVER_ROUTES(addFormationRoutes);

}  // namespace server
