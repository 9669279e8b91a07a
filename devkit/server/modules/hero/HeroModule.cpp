/*
 * Lists the player's heroes, makes new ones from their compound cost and moves the player along
 * the chain of souls. Listing and asking for the soul only read the saved player; the other two
 * check first and then let spendAndGrant settle what is paid and given. The soul is a single saved
 * id, from which the next one is found.
 */
#include "Classes/base/ViewFunc.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/GrowthRules.h"
#include "Classes/model/rules/Rewards.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/hero/HeroRoutes.h"
#include "hero.pb.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace hero = msg::hero;
namespace role = msg::role;

void listHeroes(Call& call) {
  const saved::Player& data = call.player().data;
  hero::MessageHeroListResponse reply;
  reply.set_leader(data.leader());
  const std::span<const uint32_t> seats = call.player().seats();
  reply.mutable_formation()->Add(seats.begin(), seats.end());
  ListRoom room(reply);
  for (const Hero& hero : data.heroes()) {
    // A hero that the room does not take is left out, and the loop goes on with the rest.
    if (room.take(hero)) *reply.add_group() = hero;
  }
  call.send(reply);
}

void compoundHero(Call& call, const hero::MessageCompoundHeroRequest& request) {
  const uint32_t heroId = request.heroid();
  const PrizeRes cost = need(rules::compoundCost(heroId), hero::eErrorcodeHero_InvalidHeroID4);
  require(cfgRow<RoleCfg>(heroId)->getOpen(), hero::eErrorcodeHero_HeroNotOpen);
  // A hero already owned is refused before the price is taken.
  require(!call.player().findHero(heroId), hero::eErrorcodeHero_Compounded);

  // The deal itself adds the hero, which is why the reply looks it up only afterwards.
  spendAndGrant(call, {.spend = {cost}, .shortage = hero::eErrorcodeHero_DebrisNotEnough, .grant = {heroOf(heroId)}});
  hero::MessageCompoundHeroResponse reply;
  *reply.mutable_hero() = *call.player().findHero(heroId);
  call.send(reply);
}

void getSoul(Call& call) {
  role::MessageGetSoulInfoResponse reply;
  reply.set_soul(call.player().data.soul());
  call.send(reply);
}

/// The story stars are a threshold, and are not spent.
void activateSoul(Call& call) {
  Player& player = call.player();
  require(player.hasFeature(static_cast<uint32_t>(ViewFunc::Soul)), role::eErrorcodeRole_SoulNotOpen);
  // The end of the chain and a place without a row give the same limit error.
  const rules::SoulPlace place = need(rules::soulPlaceAfter(player.data.soul()), role::eErrorcodeRole_SoulLimit);
  const SoulCfg& soul = need(rules::soulAt(place), role::eErrorcodeRole_SoulLimit);
  require(std::cmp_greater_equal(player.get(Property::LevelStars), soul.getMaterial()),
          role::eErrorcodeRole_SoulNotMaterial);

  // The saved id moves on with the reward, so the next request starts from the soul after this
  // one.
  player.data.set_soul(soul.getId());
  spendAndGrant(call, {.grant = rules::itemsOf({soul.getReward()})});
  role::MessageActivateSoulResponse reply;
  reply.set_soul(soul.getId());
  call.send(reply);
}

}  // namespace

void addHeroRoutes(Routes& routes) {
  routes.add(eMessageHero_HeroList_C, listHeroes);
  routes.add(eMessageHero_Compound_C, compoundHero);
  routes.add(eMessageRole_GetSoulInfo_C, getSoul);
  routes.add(eMessageRole_ActivateSoul_C, activateSoul);
}

VELMORA_SERVER_ROUTES(addHeroRoutes);

}  // namespace server
