/*
 * Makes heroes stronger: it raises their quality, stars and skills, feeds them experience items
 * and sells skill points. The handlers share one pattern: find the hero, look up the cost of the
 * next step by the present one, check the limits and settle the price through spendAndGrant.
 * Quality, star and skill steps also count towards quests.
 */
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/rules/GrowthRules.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/rules/VipRules.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/Records.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "devkit/server/modules/hero/HeroRoutes.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace hero = msg::hero;
namespace item = msg::item;
namespace role = msg::role;

// The level is worked out from the saved experience each time, so the two cannot drift apart.
uint32_t levelOf(const Hero& owned) { return rules::heroLevelAt(owned.exp()).level; }

// Sends a push only if learnSkills returns something. It runs after the new quality is set and the
// evolve reply is sent, so the client hears of the quality before the skills.
void announceNewSkills(Call& call, Hero& evolved) {
  hero::MessageNewSkillNotify push;
  push.set_heroid(evolved.heroid());
  for (const uint32_t skillId : learnSkills(evolved)) {
    auto& skill = *push.add_skills();
    skill.set_id(skillId);
    skill.set_level(1);
  }
  if (push.skills_size() > 0) call.send(push);
}

void evolveHero(Call& call, const hero::MessageHeroEvolveRequest& request) {
  Hero& owned = need(call.player().findHero(request.heroid()), hero::eErrorcodeHero_InvalidHeroID1);
  require(owned.quality() < rules::kMaxHeroQuality, hero::eErrorcodeHero_QualityLimit);
  // The cost belongs to the quality the hero has now, so it must be looked up before the quality
  // is raised.
  const rules::EvolveCost cost =
      need(rules::evolveCost(owned.heroid(), owned.quality()), hero::eErrorcodeHero_QualityConfigNotFound);
  require(levelOf(owned) >= cost.heroLevel, hero::eErrorcodeHero_NotReachLevel);

  spendAndGrant(call, {.spend = cost.materials, .shortage = hero::eErrorcodeHero_NotEnoughMaterials});
  owned.set_quality(owned.quality() + 1);
  countForQuests(call.player(), QuestGoal::Evolutions);
  hero::MessageHeroEvolveResponse reply;
  reply.set_heroid(owned.heroid());
  reply.set_quality(owned.quality());
  call.send(reply);
  announceNewSkills(call, owned);
}

void addStar(Call& call, const hero::MessageHeroUpgradeRequest& request) {
  Hero& owned = need(call.player().findHero(request.heroid()), hero::eErrorcodeHero_InvalidHeroID2);
  require(owned.star() < rules::kMaxHeroStars, hero::eErrorcodeHero_StarLimit);
  // The present star picks the cost: going from 2 stars to 3 takes the cost found for 2.
  const PrizeRes cost = need(rules::starCost(owned.heroid(), owned.star()), hero::eErrorcodeHero_StarConfigNotFound);

  spendAndGrant(call, {.spend = {cost}, .shortage = hero::eErrorcodeHero_DebrisNotEnough2});
  owned.set_star(owned.star() + 1);
  countForQuests(call.player(), QuestGoal::StarUpgrades);
  hero::MessageHeroUpgradeResponse reply;
  reply.set_heroid(owned.heroid());
  reply.set_star(owned.star());
  call.send(reply);
}

void raiseSkill(Call& call, const hero::MessageSkillUpLevelRequest& request) {
  Hero& owned = need(call.player().findHero(request.heroid()), hero::eErrorcodeHero_SkillInvalidHeroID);
  // The order is the skill's place among those of this hero, and 0 means that the skill is not one
  // of them. The same number then picks the level limit and the upgrade row.
  const uint32_t order = rules::skillOrder(owned.heroid(), request.skillid());
  require(order != 0, hero::eErrorcodeHero_SkillInvalidID);
  // A skill can belong to the hero and still not be learned, which has its own error. The
  // reference leads into the saved hero, so setting the level below changes the record.
  Hero::Skill& skill = need(rules::findBy(*owned.mutable_skills(), request.skillid(), &Hero::Skill::id),
                            hero::eErrorcodeHero_SkillNotLearn);
  require(skill.level() < rules::maxSkillLevel(order), hero::eErrorcodeHero_SkillMaxLevel);
  const SkillUpgradeCfg& step =
      need(rules::skillUpgradeRow(order, skill.level()), hero::eErrorcodeHero_SkillInnerError);
  require(std::cmp_greater_equal(levelOf(owned), step.getNeed_level()), hero::eErrorcodeHero_SkillNotReachLevel);
  // Points are checked here because the shortage code of the deal below speaks of coins.
  require(call.player().get(Property::SkillPoint) > 0, hero::eErrorcodeHero_SkillNotEnoughPoint);

  skill.set_level(skill.level() + 1);
  countForQuests(call.player(), QuestGoal::SkillUpgrades);
  hero::MessageSkillUpLevelResponse reply;
  reply.set_heroid(owned.heroid());
  reply.set_skillid(skill.id());
  reply.set_level(skill.level());
  call.send(reply);
  // The client takes a point itself on the reply, so the new balance must follow it.
  spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, step.getConsume()), amountOf(Property::SkillPoint, 1)},
                       .shortage = hero::eErrorcodeHero_SkillNotEnoughCoin});
}

void buySkillPoints(Call& call) {
  Player& player = call.player();
  require(std::cmp_greater_equal(player.vipLevel(), rules::firstVipLevelWith(&VipCfg::getBuyskillpoint)),
          role::eErrorcodeRole_SkillNotVip);
  // Points are sold only at a balance of zero, so the purchase brings the player to the limit and
  // not beyond it.
  require(player.get(Property::SkillPoint) == 0, role::eErrorcodeRole_SkillNotZero);

  // The price depends on the purchases already made today. This one is counted only after the
  // payment, so the first of the day is priced with 0 and the second with 1.
  const uint32_t price = rules::skillPointPrice(player.today(msg::eDoneType_BuySkillPoint));
  spendAndGrant(call, {.spend = {amountOf(Property::Money, price)},
                       .shortage = role::eErrorcodeRole_SkillNotMoney,
                       .grant = {amountOf(Property::SkillPoint, rules::skillPointLimit())}});
  role::MessageBuySkillPointResponse reply;
  reply.set_times(player.countToday(msg::eDoneType_BuySkillPoint));
  call.send(reply);
}

}  // namespace

void feedHero(Call& call, const item::MessageUsePropRequest& request) {
  Player& player = call.player();
  const Item& food = need(player.findItem(request.entityid()), item::eErrorcodeItem_UsePropInvalidEntityID);
  const ItemCfg& row = need(cfgRow<ItemCfg>(food.base().baseid()), item::eErrorcodeItem_UsePropNotForUse);
  const Hero& fed =
      need(player.findHero(CfgUtil::readInt(request.params())), item::eErrorcodeItem_UsePropInvalidHeroID);
  // A hero already at the limit set by the player's level is turned away before any item is
  // consumed.
  require(fed.exp() < heroExpLimit(player.level()), item::eErrorcodeItem_UsePropLimitLev);

  // The product is widened to 64 bits before multiplying: 50,000 experience times 100,000 items is
  // 5,000,000,000, more than 32 bits hold.
  const uint64_t exp = uint64_t{rules::truncate<uint32_t>(row.getSpec3())} * request.count();
  // Asking for more items than the stack holds gives the same error as an unknown entity id.
  spendAndGrant(call, {.consume = {{request.entityid(), request.count()}},
                       .shortage = item::eErrorcodeItem_UsePropInvalidEntityID,
                       .teach = {{fed.heroid(), exp}}});
}

// feedHero has no route here: it serves an item message and is called through its declaration in
// HeroRoutes.h.
void addGrowthRoutes(Routes& routes) {
  routes.add(eMessageHero_Evolve_C, evolveHero);
  routes.add(eMessageHero_Upgrade_C, addStar);
  routes.add(eMessageHero_SkillUpLevel_C, raiseSkill);
  routes.add(eMessageRole_BuySkillPoint_C, buySkillPoints);
}

VELMORA_SERVER_ROUTES(addGrowthRoutes);

}  // namespace server
