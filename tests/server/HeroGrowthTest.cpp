/*
 * Plays a new role against a test server to check composing, evolving, starring, skill raising and
 * skill point buying. Most tests bring the role just short of a condition, expect the refusal,
 * then supply what lacks and expect success. The fixture changes the role on the server through
 * edits and grants, the bot sends the requests, and results are read from the replies and from the
 * saved player.
 */
#include <gmock/gmock.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/rules/VipRules.h"
#include "hero.pb.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace hero = msg::hero;
namespace role = msg::role;
using testing::ElementsAre;
using Kind = CommonResourceType;
using Property = PropertyTypeEnum;

constexpr uint32_t kFirst = 10001;
constexpr uint32_t kOther = 10002;
constexpr uint32_t kEssence = 2001;  // what a hero of the first quality evolves with

/// A new player's growth of heroes, as the server judges it.
class HeroGrowth : public testing::Test {
 protected:
  // The members server and bot exist before this body runs; the role is created before the bot
  // logs in as it.
  HeroGrowth() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.createRole("ann");
    bot.enterAs("ann");
  }

  // Overwrites the saved amount instead of adding to it, so a test knows the exact balance before
  // its request.
  void setBalance(Property property, uint32_t value) {
    server.edit("ann", [=](auto& player) { (*player.mutable_properties())[static_cast<uint32_t>(property)] = value; });
  }
  // Adds to what is held, so giving cost - 1 and then 1 lands exactly on the cost.
  void give(uint32_t itemId, uint32_t count) {
    server.grant("ann", {{Kind::Item, itemId, count}});
    bot.poll();
  }
  using Hero = std::decay_t<decltype(test::SavedPlayer().heroes(0))>;
  // The pointer leads into player_, which the next call replaces, so use it before calling again.
  // It is null when the role does not own the hero.
  const Hero* savedHero(uint32_t heroId) {
    player_ = server.player("ann");
    for (const auto& owned : player_.heroes()) {
      if (owned.heroid() == heroId) return &owned;
    }
    return nullptr;
  }
  /// Refused with the code, and nothing kept.
  template <class Request>
  void expectRefused(const Request& request, uint32_t code) {
    // The whole record is compared as text, so a cost taken before the refusal shows up as well as
    // a change to the hero.
    const std::string before = server.player("ann").DebugString();
    EXPECT_EQ(bot.send(request), code) << request.ShortDebugString();
    EXPECT_EQ(server.player("ann").DebugString(), before);
  }
  static hero::MessageCompoundHeroRequest compose(uint32_t heroId) {
    hero::MessageCompoundHeroRequest request;
    request.set_heroid(heroId);
    return request;
  }
  static hero::MessageHeroEvolveRequest evolve(uint32_t heroId) {
    hero::MessageHeroEvolveRequest request;
    request.set_heroid(heroId);
    return request;
  }
  static hero::MessageHeroUpgradeRequest star(uint32_t heroId) {
    hero::MessageHeroUpgradeRequest request;
    request.set_heroid(heroId);
    return request;
  }
  static hero::MessageSkillUpLevelRequest raise(uint32_t heroId, uint32_t skillId) {
    hero::MessageSkillUpLevelRequest request;
    request.set_heroid(heroId);
    request.set_skillid(skillId);
    return request;
  }

  test::TestServer server;
  test::Bot bot{server};
  test::SavedPlayer player_;
};

TEST_F(HeroGrowth, ComposingTakesTheFragmentsOnceAndOnlyForAnOfferedHero) {
  const RoleCfg& other = *cfgRow<RoleCfg>(kOther);
  ASSERT_EQ(savedHero(kOther), nullptr);
  // One fragment short of the price, so that the single one given later decides between refusal
  // and success.
  give(other.getDebris_id(), other.getDebris_num() - 1);
  expectRefused(compose(kOther), hero::eErrorcodeHero_DebrisNotEnough);
  expectRefused(compose(99), hero::eErrorcodeHero_InvalidHeroID4);

  give(other.getDebris_id(), 1);
  ASSERT_EQ(bot.send(compose(kOther)), 0u);
  EXPECT_NE(savedHero(kOther), nullptr);
  EXPECT_THAT(bot.inboxIds(), testing::Contains(eMessageHero_NewHero_S));
  // The hero is owned by now, and that is the answer even though the fragments are spent.
  expectRefused(compose(kOther), hero::eErrorcodeHero_Compounded);
}

TEST_F(HeroGrowth, EvolvingTakesItsMaterialsAndAsksForTheHeroLevel) {
  expectRefused(evolve(kFirst), hero::eErrorcodeHero_NotEnoughMaterials);
  expectRefused(evolve(99), hero::eErrorcodeHero_InvalidHeroID1);
  give(kEssence, 5);
  ASSERT_EQ(bot.send(evolve(kFirst)), 0u);
  // The reply must carry the quality after the step, as the saved hero has it.
  EXPECT_EQ(bot.got<hero::MessageHeroEvolveResponse>().quality(), savedHero(kFirst)->quality());
  // The second step asks for level 5, and the first hero is at level 1.
  expectRefused(evolve(kFirst), hero::eErrorcodeHero_NotReachLevel);

  // The hero is still at the level that was just refused, so this also shows that the quality
  // limit answers before the level does.
  server.edit("ann", [](auto& player) {
    for (auto& owned : *player.mutable_heroes()) owned.set_quality(15);
  });
  expectRefused(evolve(kFirst), hero::eErrorcodeHero_QualityLimit);
}

TEST_F(HeroGrowth, AStarCostsFragmentsByTheStarsHeldUpToFive) {
  const RoleCfg& first = *cfgRow<RoleCfg>(kFirst);
  const uint32_t stars = savedHero(kFirst)->star();
  // The row is chosen by the stars held before the step, not by the star to be gained: a hero with
  // 2 stars pays what row 2 asks.
  const auto cost = static_cast<uint32_t>(cfgRow<RoleStarCfg>(static_cast<int>(stars))->getRoledebris());
  give(first.getDebris_id(), cost - 1);
  expectRefused(star(kFirst), hero::eErrorcodeHero_DebrisNotEnough2);
  give(first.getDebris_id(), 1);
  ASSERT_EQ(bot.send(star(kFirst)), 0u);
  EXPECT_EQ(savedHero(kFirst)->star(), stars + 1);

  // Five stars are written directly, which spares paying for each step on the way to the limit.
  server.edit("ann", [](auto& player) {
    for (auto& owned : *player.mutable_heroes()) owned.set_star(5);
  });
  expectRefused(star(kFirst), hero::eErrorcodeHero_StarLimit);
}

TEST_F(HeroGrowth, ARaisedSkillCostsGoldAndAPointWhoseBalanceFollowsTheReply) {
  const auto& skills = cfgRow<RoleCfg>(kFirst)->getSpelllist();
  // A new role's first hero knows the first skill of its list and not yet the fourth.
  const uint32_t learnt = static_cast<uint32_t>(skills.at(0));
  const uint32_t unlearnt = static_cast<uint32_t>(skills.at(3));

  setBalance(Property::SkillPoint, 0);
  expectRefused(raise(kFirst, learnt), hero::eErrorcodeHero_SkillNotEnoughPoint);
  setBalance(Property::SkillPoint, 2);
  // Points now suffice and 10 gold do not, so the refusal must name the gold.
  setBalance(Property::GameCoin, 10);
  expectRefused(raise(kFirst, learnt), hero::eErrorcodeHero_SkillNotEnoughCoin);
  // Gold is still short here, yet the answer is about the skill: whether it is learnt is judged
  // before the price.
  expectRefused(raise(kFirst, unlearnt), hero::eErrorcodeHero_SkillNotLearn);
  expectRefused(raise(kFirst, 1), hero::eErrorcodeHero_SkillInvalidID);

  setBalance(Property::GameCoin, 100000);
  ASSERT_EQ(bot.send(raise(kFirst, learnt)), 0u);
  // Exactly these two messages, in this order: the reply first, then the changed balances.
  EXPECT_THAT(bot.inboxIds(), ElementsAre(eMessageHero_SkillUpLevel_S, eMessageRole_PropChange_S));
  // Of the 2 points set above, one raise leaves 1.
  EXPECT_EQ(server.balance("ann", Property::SkillPoint), 1u);
  EXPECT_LT(server.balance("ann", Property::GameCoin), 100000u);
}

TEST_F(HeroGrowth, SkillPointsAreBoughtOnlyWhenNoneAreLeft) {
  setBalance(Property::SkillPoint, 0);
  setBalance(Property::Money, 1000);
  // There are no points and enough money, so the missing VIP level is the only obstacle left.
  EXPECT_EQ(bot.send(eMessageRole_BuySkillPoint_C), role::eErrorcodeRole_SkillNotVip);
  const int vip = rules::firstVipLevelWith(&VipCfg::getBuyskillpoint);
  // Sets the VIP experience to exactly what the first level with this right asks for.
  setBalance(Property::VipExp, static_cast<uint32_t>(cfgRow<VipCfg>(vip)->getInputmoney()));
  // A single point left is enough to forbid buying.
  setBalance(Property::SkillPoint, 1);
  EXPECT_EQ(bot.send(eMessageRole_BuySkillPoint_C), role::eErrorcodeRole_SkillNotZero);
  setBalance(Property::SkillPoint, 0);
  ASSERT_EQ(bot.send(eMessageRole_BuySkillPoint_C), 0u);
  // One purchase fills the points up to the configured limit instead of adding one.
  EXPECT_EQ(server.balance("ann", Property::SkillPoint),
            static_cast<uint32_t>(CfgMgr::getInstance()->getGameOptionInt("skillpointlimit")));
  EXPECT_LT(server.balance("ann", Property::Money), 1000u);
}

}  // namespace
