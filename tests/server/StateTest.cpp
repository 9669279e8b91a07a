/*
 * Checks how a role's saved state changes through purchases, grants and the passing of time, and
 * which messages tell the client about it. The fixture enters one role, and the cases set balances
 * directly, act through the bot or server.grant, and then compare the bot's inbox and the stored
 * role. Some inbox checks match the whole list in order, so an extra or misplaced push fails them.
 */
#include <gmock/gmock.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/RoleRules.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace role = msg::role;
using testing::ElementsAre;
using Kind = CommonResourceType;
using Property = PropertyTypeEnum;

// The role owns this hero from the start, which is what makes the grants of it below duplicates.
constexpr uint32_t kLeader = 10001;
constexpr int64_t kDay = 86'400;

PrizeRes amountOf(Property property, uint32_t count) {
  return {Kind::Property, static_cast<uint32_t>(property), count};
}

class State : public testing::Test {
 protected:
  State() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.createRole("ann");
    bot.enterAs("ann");
  }

  void setBalance(Property property, uint32_t value) {
    server.edit("ann", [=](auto& player) { (*player.mutable_properties())[static_cast<uint32_t>(property)] = value; });
  }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(State, APurchaseIsPushedBeforeItsReplyAndSurvivesAKill) {
  const uint32_t strength = server.balance("ann", Property::Strength);
  setBalance(Property::Money, 35);
  ASSERT_EQ(bot.send(eMessageRole_BuyStrength_C), 0u);
  // The kill follows the reply at once, so a purchase not yet saved when its reply went out would
  // be lost after the restart.
  server.kill();
  EXPECT_THAT(bot.inboxIds(), ElementsAre(eMessageRole_PropChange_S, eMessageRole_BuyStrength_S));

  server.restart();
  // money() in the reply is the price paid, not what is left: at a price of 20, the balance must
  // be 35 - 20 = 15.
  EXPECT_EQ(server.balance("ann", Property::Money), 35 - bot.got<role::MessageBuyStrengthResponse>().money());
  EXPECT_GT(server.balance("ann", Property::Strength), strength);
}

TEST_F(State, ARefusalChangesAndPushesNothing) {
  setBalance(Property::Money, 1);
  // Copied after the balance is set, so that only the refused purchase could cause a difference.
  const test::SavedPlayer before = server.player("ann");
  EXPECT_EQ(bot.send(eMessageRole_BuyStrength_C), role::eErrorcodeRole_BuyStrNotEnough);
  EXPECT_THAT(bot.inboxIds(), ElementsAre(eMessageUtils_Errorcode_S));
  EXPECT_EQ(server.player("ann").DebugString(), before.DebugString());
}

TEST_F(State, GrantsOpenFeaturesCapHeroesAndTurnADuplicateIntoFragments) {
  const RoleCfg& leader = *cfgRow<RoleCfg>(kLeader);
  const uint32_t strength = server.balance("ann", Property::Strength);
  server.grant("ann", {{Kind::Hero, kLeader, 1},
                       amountOf(Property::HeroExp, 100'000'000),
                       amountOf(Property::Exp, cfgRow<ExpLvCfg>(20)->getExp_total())});
  bot.poll();

  EXPECT_THAT(bot.inboxIds(),
              ElementsAre(eMessageRole_PropChange_S, eMessageRole_ExpChange_S, eMessageItem_BagChangeList_S,
                          eMessageRole_NotifyOpenSystem_S, eMessageHero_NewHero_S));
  // From level 1 to 20, the levels bring strength up to the new limit, and no further.
  ASSERT_LT(rules::strengthLimitAt(20), strength + 19 * rules::kLevelUpStrength);
  EXPECT_EQ(server.balance("ann", Property::Strength), rules::strengthLimitAt(20));
  // The hero experience granted is more than the leader may hold at role level 20. His total stops
  // one point short of level 21.
  EXPECT_EQ(bot.got<role::MessageRoleExpChange>().changelist(1).totalexp(),
            cfgRow<ExpLvCfg>(21)->getExp_total_partner() - 1u);
  EXPECT_THAT(bot.got<msg::hero::MessageNewHeroNotify>().fraghero(), ElementsAre(kLeader));
  EXPECT_EQ(bot.got<msg::item::MessageBagChangeList>().addlist(0).base().baseid(), uint32_t(leader.getDebris_id()));

  // The fragments already lie in the bag, so this time the entry is modified, not added. Its count
  // is the new total: if a duplicate gives 10, it reads 20.
  server.grant("ann", {{Kind::Hero, kLeader, 1}});
  bot.poll();
  EXPECT_EQ(bot.got<msg::item::MessageBagChangeList>().modifylist(0).count(), 2u * leader.getBack_num());
}

TEST_F(State, ALevelGainedBringsItsStrengthUpToTheNewLimitAndKeepsWhatLiesAbove) {
  const auto levelUpTo = [this](uint32_t level, uint32_t strength) {
    // Puts the role at the total of the level below and then grants exactly the difference, so
    // that a single level is gained from a known strength.
    setBalance(Property::Exp, cfgRow<ExpLvCfg>(level - 1)->getExp_total());
    setBalance(Property::Strength, strength);
    server.grant("ann", {amountOf(Property::Exp, cfgRow<ExpLvCfg>(level)->getExp_total() -
                                                     cfgRow<ExpLvCfg>(level - 1)->getExp_total())});
    return server.balance("ann", Property::Strength);
  };
  const uint32_t limit = rules::strengthLimitAt(7);
  // From 0 the whole gain fits. At 5 below the limit only 5 are added, and at 150 above it none.
  EXPECT_EQ(levelUpTo(7, 0), rules::kLevelUpStrength);
  EXPECT_EQ(levelUpTo(7, limit - 5), limit);
  EXPECT_EQ(levelUpTo(7, limit + 150), limit + 150) << "a purchase above the limit is kept, and not added to";
}

TEST_F(State, StrengthGrowsWithTheClockAndANewDayClearsTheCounters) {
  // The purchase leaves one daily counter behind, so that there is something for the new day to
  // clear.
  ASSERT_EQ(bot.send(eMessageRole_BuyStrength_C), 0u);
  setBalance(Property::Strength, 0);
  server.setClock(test::Stage::kStartTime + 899);
  EXPECT_EQ(server.balance("ann", Property::Strength), 2u);
  EXPECT_EQ(server.player("ann").daily_size(), 1);

  server.setClock(test::Stage::kStartTime + kDay);
  bot.poll();
  EXPECT_THAT(bot.inboxIds(), testing::Contains(eMessageUtils_Skipday_S).Times(1));
  EXPECT_EQ(server.player("ann").daily_size(), 0);
  EXPECT_THAT(server.player("ann").days_online(), ElementsAre(1, 2));
}

TEST_F(State, ADayAwayIsNotCountedAsOneOnWhichTheRoleCame) {
  server.createRole("bea", "Bea");
  server.setClock(test::Stage::kStartTime + kDay);
  // A look from outside, as another's deed would load the role, catches up with the day but does not count it.
  EXPECT_THAT(server.player("bea").days_online(), ElementsAre(1));
  // Looked at a second time because a day wrongly stored by the first look might only show now.
  EXPECT_THAT(server.player("bea").days_online(), ElementsAre(1));
  EXPECT_EQ(server.player("bea").daily_size(), 0);

  test::Bot bea{server};
  bea.enterAs("bea");
  EXPECT_THAT(server.player("bea").days_online(), ElementsAre(1, 2));
}

}  // namespace
