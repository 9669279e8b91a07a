/*
 * Checks the rule functions, which work out prices, levels, limits, rewards and time windows from
 * their arguments and the configuration tables. A test first writes the rows and options it needs
 * as text and then compares results at the bounds: the last value of a step, one past the end, a
 * missing row, a number too large. Tables that a test does not write count as empty, and several
 * tests rely on this to check the fallback. The expected numbers are worked out by hand from the
 * rows, so a changed row means working them out again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/ArenaRules.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/QuizRules.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/rules/StoryRules.h"
#include "Classes/model/rules/TowerRules.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/PrizeRes.h"
#include "tests/model/Tables.h"

namespace velmora::rules_tests {

using RulesTest = test::TablesTest;
using testing::ElementsAre;

// Calls the price function with 0, 1, 2 and so on as the number already bought. The result at
// index n is thus the price of purchase n + 1.
std::vector<int> firstPrices(int (*price)(uint32_t), uint32_t count) {
  std::vector<int> prices;
  for (uint32_t bought = 0; bought < count; ++bought) prices.push_back(price(bought));
  return prices;
}

// Fractions are cut towards zero, and values outside the target type stop at its nearest bound. A
// plain cast of 3e9 to int, or of NaN, would be undefined behaviour in C++.
TEST_F(RulesTest, TruncationSaturates) {
  EXPECT_EQ(rules::truncate<int>(-2.9F), -2);
  EXPECT_EQ(rules::truncate<int>(3e9F), std::numeric_limits<int>::max());
  EXPECT_EQ(rules::truncate<uint32_t>(-5.0F), 0U);
  EXPECT_EQ(rules::truncate<int>(std::numeric_limits<float>::quiet_NaN()), 0);
}

// The share is rounded down, so 995,000 of a million shows 99, and then kept between 1 and 100
// while the boss has hit points left. At 0 hit points the result is 0, even if the total is 0 too.
// The rows with kMost check the arithmetic: kMost * 100 does not fit 32 bits.
TEST_F(RulesTest, ALivingBossShowsOnePercentAtLeastAndAFallenOneNone) {
  constexpr uint32_t kMost = std::numeric_limits<uint32_t>::max();
  const struct {
    uint32_t hp, total;
    int percent;
  } kCases[] = {
      {1, 1'000'000, 1},
      {0, 1'000'000, 0},
      {995'000, 1'000'000, 99},
      {1'000'000, 1'000'000, 100},
      {37, 100, 37},
      {5, 0, 1},  // nothing to measure by: a share of 0, shown as a living boss's least
      {0, 0, 0},
      {2'000'000, 1'000'000, 100},
      {kMost, 1, 100},
      {1, kMost, 1},
  };
  for (const auto& c : kCases) EXPECT_EQ(rules::bossHpPercent(c.hp, c.total), c.percent) << c.hp << " of " << c.total;
}

TEST_F(RulesTest, IntegersNarrowAndSubtractWithoutOverflow) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
  // 2^31 is one more than the largest int, so it stops at that bound. Going through a plain
  // conversion it would turn negative.
  EXPECT_EQ(rules::clampTo<int>(uint32_t{1} << 31), std::numeric_limits<int>::max());
  EXPECT_EQ(rules::clampTo<uint32_t>(-1), 0u);
  EXPECT_EQ(rules::clampTo<int64_t>(UINT64_MAX), kMost);
  EXPECT_EQ(rules::clampTo<int16_t>(-7), -7);

  // The true result would be one above the largest value, so the difference stays at the bound
  // instead of overflowing, which is undefined for signed integers.
  EXPECT_EQ(rules::difference(kMost, -1), kMost);
  EXPECT_EQ(rules::difference(1'700'000'000, kLeast), kMost);
  EXPECT_EQ(rules::difference(kLeast, 1), kLeast);
  EXPECT_EQ(rules::difference(5, 7), -2);

  // What is left is kept between 0 and the total: 12 used of 10 leaves 0, and -4 used leaves 10,
  // not 14. A negative total leaves 0 but is still printed as it is. With kLeast used the
  // subtraction itself has to saturate first.
  const struct {
    int64_t used, total;
    std::string label;
  } cases[] = {{3, 10, "7/10"},
               {12, 10, "0/10"},
               {-4, 10, "10/10"},
               {0, -5, "0/-5"},
               {kLeast, kMost, std::to_string(kMost) + "/" + std::to_string(kMost)},
               {kMost, 0, "0/0"}};
  for (const auto& [used, total, label] : cases) EXPECT_EQ(rules::leftOfTotal(used, total), label) << used;

  // Counts read as unsigned, however large, are taken as they came: never as a negative count that leaves all.
  EXPECT_EQ(rules::leftOfTotal(uint32_t{1} << 31, 3), "0/3");
  EXPECT_EQ(rules::leftOfTotal(UINT32_MAX, 3), "0/3");
  EXPECT_EQ(rules::leftOfTotal(uint64_t{1} << 63, 3), "0/3");
  EXPECT_EQ(rules::leftOfTotal(UINT64_MAX, 3), "0/3");
  // The total is clamped to the signed range before the subtraction, giving kMost - 2. Subtracting
  // first and clamping afterwards would give kMost.
  EXPECT_EQ(rules::remaining(2U, UINT64_MAX), kMost - 2);
}

TEST_F(RulesTest, RewardsAreReadFromListsAndSingleEntries) {
  const PrizeRes coins = {CommonResourceType::Property, 1, 500};
  // An entry needs at least three numbers: [3,7] is dropped, while the fourth number of
  // [4,101,1,1] is ignored. A lone entry without the outer brackets reads as a list of one.
  EXPECT_THAT(rules::readRewards("[[2,1,500],[3,7],[4,101,1,1]]"),
              ElementsAre(coins, PrizeRes{CommonResourceType::Hero, 101, 1}));
  EXPECT_THAT(rules::readRewards("[2,1,500]"), ElementsAre(coins));
  EXPECT_THAT(rules::readRewards(""), ElementsAre());
}

TEST_F(RulesTest, PriceLaddersRepeatTheirLastStep) {
  options("escortfreerefresh=2 escortrefreshcost=[10,20,50] richGameCoin=[5,6]");
  table("Gameoption", {"id=50 value=[10,20,50]"});
  // Two refreshes are free, then the list runs 10, 20, 50 and stays at 50.
  EXPECT_THAT(firstPrices(rules::cargoRefreshPrice, 6), ElementsAre(0, 0, 10, 20, 50, 50));
  EXPECT_THAT(firstPrices(rules::bossRevivePrice, 4), ElementsAre(10, 20, 50, 50));
  // Dice differ from the other ladders: the first throw costs nothing, the next two cost 5 and 6,
  // and past the end the price is 0 instead of the last step.
  EXPECT_THAT(firstPrices(rules::diceThrowPrice, 4), ElementsAre(0, 5, 6, 0));
  // This option is not set, and a missing list prices at 0.
  EXPECT_THAT(firstPrices(rules::strengthPrice, 2), ElementsAre(0, 0));
}

TEST_F(RulesTest, ExchangesArePricedOneByOne) {
  // Asked before the table has rows: the total is 0.
  EXPECT_EQ(rules::exchangeTotal(0, 10).money, 0);
  // The first row has a range of one number and is passed over. Otherwise its price of 99 would
  // show up in the totals.
  table("GoldenhandGolden",
        {"id=1 exchangetimes=[1] spendmoney=99", "id=2 exchangetimes=[1,5] spendmoney=10 getgold=100",
         "id=3 exchangetimes=[6,9] spendmoney=20 getgold=150"});
  // With 3 exchanges done, the next ten are numbers 4 to 13. Numbers 4 and 5 cost 10 each, and 6
  // to 13 cost 20 each: 20 + 160 = 180. Numbers 10 to 13 lie beyond the last range and use its
  // row. The coins follow the same split: 2 * 100 + 8 * 150 = 1400.
  EXPECT_EQ(rules::exchangeTotal(3, 10).money, 180);
  EXPECT_EQ(rules::exchangeTotal(3, 10).gameCoin, 1400);
}

TEST_F(RulesTest, LevelsAndActivitiesReadTheirPriceStepsDifferently) {
  table("AreaZone", {"zone_id=1 price_into=[[1,20],[3,50],[99,100]]", "zone_id=2"});
  table("Activity", {"id=1 price_into=[[9,30],[1,50],[2,100]]"});
  // For a level, the first number of a step is the last entry it covers. After 1 or 2 entries the
  // next is number 2 or 3, still within the step up to 3, so it costs 50. After 3 it costs 100,
  // and past 99 the last step holds.
  for (const auto& [bought, price] : {std::pair(0, 20), {1, 50}, {2, 50}, {3, 100}, {120, 100}})
    EXPECT_EQ(rules::levelEntryPrice(*cfgRow<AreaZoneCfg>(1), bought), price) << bought;
  EXPECT_EQ(rules::levelEntryPrice(*cfgRow<AreaZoneCfg>(2), 0), 0);
  // The steps of an activity are deliberately out of order here. Past the largest bound, 9, the
  // price is 100, as in the step listed last, and not the 30 that stands beside the 9. The level
  // rule cannot be used in its place: with nothing bought the price is 100 and not the 50 of the
  // step marked 1.
  for (const auto& [bought, price] : {std::pair(0, 100), {3, 30}, {10, 100}})
    EXPECT_EQ(rules::activityEntryPrice(*cfgRow<ActivityCfg>(1), bought), price) << bought;
}

TEST_F(RulesTest, RoleLevelStrengthAndVipFollowTheirTables) {
  table("ExpLv", {"lv=1 exp_total=10 exp=30 jc_limit=2", "lv=2 exp_total=40 exp=0 jc_limit=3"});
  table("Gameoption", {"id=16 value=60"});
  table("Vip", {"level=0 inputmoney=0", "level=1 inputmoney=100"});
  // Below the first row's total there is no level, and the result is empty, so callers have to
  // test it before use.
  EXPECT_FALSE(rules::roleLevelAt(9));
  EXPECT_EQ(rules::roleLevelAt(10)->percent, 0U);
  // (30 - 10) / 30 is 66.7 percent, cut to 66.
  EXPECT_EQ(rules::roleLevelAt(30)->percent, 66U);
  EXPECT_EQ(rules::roleLevelAt(40)->level, 2U);
  // The top row has exp=0. It counts as full rather than being divided by.
  EXPECT_EQ(rules::roleLevelAt(40)->percent, 100U);
  // The limit is the option with id 16 plus the jc_limit of the levels reached: 60 + 2 = 62 at
  // level 1, and 60 + 2 + 3 = 65 at level 2.
  EXPECT_EQ(rules::strengthLimitAt(1), 62U);
  EXPECT_EQ(rules::strengthLimitAt(2), 65U);
  EXPECT_EQ(rules::vipLevelAt(99), 0U);
  EXPECT_EQ(rules::vipLevelAt(100), 1U);
}

TEST_F(RulesTest, TheOptionsReadByIdAreFoundByIdWhateverTheirRowsAreNamed) {
  // The rows that the game reads by id under other names, and rows under the names that the ids bear in our own
  // table, with other ids and values.
  table("Gameoption",
        {"id=16 name=stamina value=60", "id=36 name=answers value=[[2,1011],[4,1012],[4,1099]]",
         "id=50 name=revives value=[10,30]", "id=1016 name=strengthBase value=5",
         "id=1036 name=quizMilestones value=[[1,1098],[3,1098]]", "id=1050 name=bossRevivePrice value=[1]"});
  // No level table is written here, so the base of 60 stands alone.
  EXPECT_EQ(rules::strengthLimitAt(1), 60U);
  EXPECT_THAT(firstPrices(rules::bossRevivePrice, 3), ElementsAre(10, 30, 30));
  // A milestone needs the exact number of right answers: 3 lies between two steps and earns
  // nothing. Where 4 is listed twice, the first pack, 1012, is taken.
  const std::pair<uint32_t, uint32_t> steps[] = {{0, 0}, {1, 0}, {2, 1011}, {3, 0}, {4, 1012}, {5, 0}};
  for (const auto& [right, pack] : steps) EXPECT_EQ(rules::quizMilestonePack(right), pack) << right << " right";
}

TEST_F(RulesTest, APrivilegesLowestVipLevelIsTheFirstThatTheCheckGrants) {
  // Values other than 0 and 1 show where the two readings part: a switch at exactly 1, and one at any value but 0.
  table("Vip", {"level=0 mopup=0 mopup10=0 cleararenacd=0 buyskillpoint=0 faststrengthen=0 clearrobcd=0",
                "level=1 mopup=2 mopup10=-1 cleararenacd=3 buyskillpoint=2 faststrengthen=2 clearrobcd=-1",
                "level=2 mopup=1 mopup10=0 cleararenacd=1 buyskillpoint=0 faststrengthen=1 clearrobcd=1",
                "level=3 mopup=1 mopup10=1 cleararenacd=1 buyskillpoint=1 faststrengthen=1 clearrobcd=1"});
  using enum rules::VipSwitch;
  // The expected level follows from the columns above. For mopup the values are 0, 2, 1, 1:
  // exactly 1 first occurs at level 2. For faststrengthen they are 0, 2, 1, 1 as well, but with
  // NotZero the 2 already counts, so the answer is level 1. The last column is not in the table,
  // and 0 then stands for no such level.
  const struct {
    rules::VipColumn column;
    rules::VipSwitch on;
    int lowest;
  } kSwitches[] = {{&VipCfg::getMopup, AtOne, 2},
                   {&VipCfg::getMopup10, AtOne, 3},
                   {&VipCfg::getCleararenacd, AtOne, 2},
                   {&VipCfg::getBuyskillpoint, AtOne, 3},
                   {&VipCfg::getFaststrengthen, NotZero, 1},
                   {&VipCfg::getClearrobcd, NotZero, 1},
                   {&VipCfg::getTriplebattle, AtOne, 0}};
  for (const auto& [column, on, lowest] : kSwitches) {
    EXPECT_EQ(rules::firstVipLevelWith(column, on), lowest);
    // Runs one past the last row, to level 4, where nothing may be granted.
    for (uint32_t level = 0; level <= 4; ++level) {
      // The level named is the first at which the check itself lets the player in; no row, no privilege.
      EXPECT_EQ(rules::vipGrants(level, column, on), lowest > 0 && std::cmp_greater_equal(level, lowest) && level < 4)
          << "VIP " << level << ", lowest " << lowest;
    }
  }
}

TEST_F(RulesTest, SubstitutesCountThreeQuartersEachTruncated) {
  // The first six count in full and those after them at three quarters: 6 * 1000 + 750 = 6750.
  EXPECT_EQ(rules::battlePointOf(std::vector<uint32_t>(7, 1000)), 6750U);
  // Each of the two substitutes with 1 point gives 0.75, cut to 0. Cutting their sum of 1.5
  // instead would add 1 and give 11.
  EXPECT_EQ(rules::battlePointOf(std::vector<uint32_t>{0, 0, 0, 0, 0, 10, 1, 1}), 10U);
}

TEST_F(RulesTest, HeroAttributesStackInOrder) {
  options("starparameter1=0.25 starparameter2=1 stepparameter1=0.5 stepparameter2=1 hp=0.5 attack=2");
  options("passiveskillparameter1=1 passiveskillparameter2=10 activeskillparameter1=2 activeskillparameter2=100");
  table("Role", {"id=1 attribute=7 hpadd=20 atkadd=3"});
  table("Attribute", {"id=7 hp=1000 attack=101 hit=9500 otherresistance=12"});
  // Skill 2 is passive and lends its sub-skill 3 to the hero, while its own constant does not
  // count because classify is 0. Skill 1 is of type 1, so the same sub-skill is not added through
  // it a second time. The 999 values are there to make a wrongly counted row obvious.
  table("Skill", {"id=1 type=1 subskill_id=3", "id=2 type=4 classify=0 constant1=999 subskill_id=3",
                  "id=3 type=4 classify=2 constant1=5 constant2=1 coefficient1=0.25 coefficient2=0.125",
                  "id=4 type=4 classify=1 constant1=999"});
  // The pairs are a skill id and its level. Skill 4 at level 0 counts as not learned, and skill 99
  // has no row and is skipped.
  const rules::HeroGrowth hero = {
      .heroId = 1, .level = 10, .stars = 2, .quality = 2, .skills = {{1, 3}, {2, 2}, {4, 0}, {99, 5}}};

  const auto [base, total] = rules::heroAttributes(hero, AttributeVO::create({{1, 100}, {4, 900}, {11, 1000}}));
  // The row's values are scaled by 1.5 and the growth by level is doubled: 1000 * 1.5 + 10 * 20 *
  // 2 = 1900 health, and 101 * 1.5 + 10 * 3 * 2 = 211.5 attack, cut to 211.
  EXPECT_EQ(base, AttributeVO::create({{1, 1500 + 400}, {2, 151 + 60}, {4, 9500}, {27, 12}}));
  EXPECT_EQ(total.getMaxHP(), 1900 + 100 + 190);  // the percentage is of the base alone
  EXPECT_EQ(total.getAttack(), 211 + 112);        // 5 + 2 + 211 / 2, through the sub-skill
  // 9500 + 900 would be 10400, and the chance stops at 10000.
  EXPECT_EQ(total.getHitChance(), 10000);
  // Health 2190 * 0.5 and attack 323 * 2 give the first two terms. The active skill at level 3
  // adds (3 + 2) * 100 = 500, the passive one at level 2 adds (2 + 1) * 10 = 30, and 300 is taken
  // off at the end.
  EXPECT_EQ(rules::heroPower(total, hero.skills), 1095U + 646 + 500 + 30 - 300);
  // 500 * 0.5 - 300 is negative, and power does not drop below 1.
  EXPECT_EQ(rules::heroPower(AttributeVO::create({{1, 500}}), {}), 1U);
}

// The two skills name each other as sub-skill. Following the links without remembering the skills
// already visited would not end. The bonus is 10 on attribute 2 and 20 on attribute 3, one time
// each.
TEST_F(RulesTest, ACycleOfSubSkillsCountsEachOnce) {
  table("Skill",
        {"id=1 type=4 classify=2 constant1=10 subskill_id=2", "id=2 type=4 classify=3 constant1=20 subskill_id=1"});
  EXPECT_EQ(rules::passiveBonus({1, 1}, {}), AttributeVO::create({{2, 10}, {3, 20}}));
}

TEST_F(RulesTest, EnhancingCostsTheDifferenceOfTotals) {
  table("ItemStrengthen", {"level=1 gamecoin=10 gamecoin2=15", "level=2 gamecoin=30 gamecoin2=45",
                           "level=99 gamecoin=900", "level=100 gamecoin=1000", "level=101 gamecoin=2000"});
  // The rows hold running totals, so a step costs the difference: from level 1 to 2 it is 30 - 10
  // = 20. Weapons use the second column, 45 - 15 = 30.
  EXPECT_EQ(rules::enhanceCost(0, 3), 10U);
  EXPECT_EQ(rules::enhanceCost(1, 3), 20U);
  EXPECT_EQ(rules::enhanceCost(1, kWeaponPlace), 30U);
  EXPECT_EQ(rules::enhanceCost(99, 3), 100U);
  // No row for level 3 means no price, which is not the same as a price of 0.
  EXPECT_FALSE(rules::enhanceCost(2, 3));
  // Level 100 is the top: there is no price from there, although a row for level 101 exists.
  EXPECT_FALSE(rules::enhanceCost(100, 3));
}

TEST_F(RulesTest, ASharedBoundBelongsToTheLowerBand) {
  table("ItemExtravalue", {"id=102 blueinterval=[[1,10],[10,20],[20,30]]"});
  // 10 and 20 each stand in two bands and take the lower grade. 0 lies in no band and gets grade
  // 0.
  for (const auto& [value, grade] : {std::pair(25, 3U), {20, 2}, {10, 1}, {1, 1}, {0, 0}})
    EXPECT_EQ(rules::extraGrade(102, 3, value), grade) << value;
  // Quality 4 reads another column, which this row leaves out, so the result is 0.
  EXPECT_EQ(rules::extraGrade(102, 4, 25), 0U);
}

TEST_F(RulesTest, TreasurePointsReachLevelsUpToTheCap) {
  table("ItemImprove", {"level=1 uplevelpoint=10", "level=2 uplevelpoint=30", "level=3 uplevelpoint=60"});
  EXPECT_EQ(rules::treasureLevelAt(29, 9), 1U);
  EXPECT_EQ(rules::treasureLevelAt(30, 9), 2U);
  // Points for level 3 are there, but the cap of 2 wins. With a cap of 9 the table's last level is
  // the limit.
  EXPECT_EQ(rules::treasureLevelAt(999, 2), 2U);
  EXPECT_EQ(rules::treasureLevelAt(999, 9), 3U);
}

TEST_F(RulesTest, FeedingIsPricedOnTheSumsAndProgressStopsAtTheCap) {
  options("gamecoinPerBasePoint=1.5 gamecoinPerAddPoint=0.5 improveLevelLimit=2");
  // 30 * 1.5 + 20 * 0.5 = 45 + 10 = 55.
  EXPECT_EQ(rules::feedPrice({.base = 30, .added = 20}), 55U);
  // 1.5 is cut to 1 and 0.5 to 0. Cutting the sum of 2.0 would make it 2.
  EXPECT_EQ(rules::feedPrice({.base = 1, .added = 1}), 1U) << "each part is cut down on its own";
  EXPECT_EQ(rules::treasureLevelCap(3), 6U);

  table("ItemImprove", {"level=1 uplevelpoint=100", "level=2 uplevelpoint=300", "level=3 uplevelpoint=600"});
  struct Case {
    uint32_t points, cap, level;
    float percent;
  };
  // The percentage runs from the total of the level reached to that of the next: for 200 points it
  // is (200 - 100) / (300 - 100) = 50. At the cap, or at the last row, there is no next level to
  // fill, and the result is 100, as for 450 points with a cap of 1.
  for (const Case& c : {Case{50, 9, 0, 50},
                        {100, 9, 1, 0},
                        {200, 9, 1, 50},
                        {450, 9, 2, 50},
                        {450, 1, 1, 100},
                        {600, 9, 3, 100},
                        {5000, 9, 3, 100},
                        {5000, 2, 2, 100}}) {
    const rules::TreasureProgress reached = rules::treasureProgressAt(c.points, c.cap);
    EXPECT_EQ(reached.level, c.level) << c.points << " points, cap " << c.cap;
    EXPECT_FLOAT_EQ(reached.percent, c.percent) << c.points << " points, cap " << c.cap;
  }
  EXPECT_FLOAT_EQ(rules::treasureLevelPercent(1, 200, 9), 50);
  // With a higher cap, 300 points would be the very start of level 2, at 0 percent.
  EXPECT_FLOAT_EQ(rules::treasureLevelPercent(2, 300, 2), 100) << "a treasure at its cap is full";
  EXPECT_FLOAT_EQ(rules::treasureLevelPercent(0, 25, 9), 25);
}

// With no rows there is neither a level to reach nor a span to divide by, and the percentage is 0,
// not the 100 of a treasure at its top.
TEST_F(RulesTest, AnEmptyTableOfTreasureLevelsDividesByNothing) {
  const rules::TreasureProgress reached = rules::treasureProgressAt(10, 5);
  EXPECT_EQ(reached.level, 0U);
  EXPECT_FLOAT_EQ(rules::treasureLevelPercent(0, 10, 5), 0);
}

TEST_F(RulesTest, ArenaRanksFallIntoGroupsAndHonourBands) {
  constexpr uint32_t kUnranked = std::numeric_limits<uint32_t>::max();
  // Without any groups the rank is passed through unchanged.
  EXPECT_EQ(rules::arenaGroupOf(120).groupRank, 120U);
  // Volumes are running bounds, not sizes: group 2 ends at rank 200, so rank 120 is 120 - 50 = 70
  // within it, and rank 500 is 500 - 200 = 300 in group 3. The volume of 0 in the last row sets no
  // bound.
  table("Arena", {"groups_id=1 volume=50", "groups_id=2 volume=200", "groups_id=3 volume=0"});
  // A reward row reaches down to its rank, so rank 50 falls under the row for 100. The row with
  // rank 0 takes whoever is left, including the unranked.
  table("ArenaReward",
        {"id=1 rank=1 reward=90", "id=2 rank=10 reward=70", "id=3 rank=100 reward=50", "id=4 rank=0 reward=10"});
  const struct {
    uint32_t rank, group, within;
    int honor;
  } cases[] = {{1, 1, 1, 90},    {10, 1, 10, 70},   {50, 1, 50, 50},
               {120, 2, 70, 10}, {500, 3, 300, 10}, {kUnranked, 3, kUnranked - 200, 10}};
  for (const auto& [rank, group, within, honor] : cases) {
    EXPECT_EQ(rules::arenaGroupOf(rank).groupId, group) << rank;
    EXPECT_EQ(rules::arenaGroupOf(rank).groupRank, within) << rank;
    EXPECT_EQ(rules::arenaHonorSpeed(rank), honor) << rank;
  }
}

TEST_F(RulesTest, PricesAndLimitsThatTheServerAppliesTooNeverFallBelowNothing) {
  // The negative values are there to be raised to 0, since the getters for amounts and counts are
  // compared as unsigned, where -5 would become a huge price. 3600.5 is cut to 3600, and
  // teamBattleCool goes from 2 to 120, a factor of 60.
  options(
      "resetButton=[1,30] towerrobresetcost=-5 towerrobcool=3600.5 robbedtimes=2 escortinspire=[2,5000,7,10] "
      "teamBattleTimes=-1 teambattlerewardprice=20 escortfriendhelpcost=1000 skillpointlimit=20 teamBattleCool=2");
  table("Tower", {"floor=1 practicetime=30 practice_num=3", "floor=2 practicetime=-5 practice_num=-1"});
  EXPECT_EQ(rules::arenaClearingPrice().currency, PropertyTypeEnum::GameCoin);
  EXPECT_EQ(rules::arenaClearingPrice().amount, 30u);
  EXPECT_EQ(rules::towerRobResetPrice(), 0u);
  EXPECT_EQ(rules::towerRobCoolDown(), 3600);
  EXPECT_EQ(rules::escortRobbedLimit(), 2u);
  EXPECT_EQ(rules::escortInspireChance(), 5000u);
  EXPECT_EQ(rules::escortInspireStatus(), 7u);
  EXPECT_EQ(rules::escortInspireLimit(), 10u);
  EXPECT_EQ(rules::escortFriendHelpPrice(), 1000u);
  EXPECT_EQ(rules::teamBattlesEach(), 0u);
  EXPECT_EQ(rules::teamBoxPrice(), 20u);
  EXPECT_EQ(rules::skillPointLimit(), 20u);
  EXPECT_EQ(rules::teamBattleCoolDown(), 120);
  // Floor 2 has negative values and floor 3 has no row. Both come out as 0.
  for (const auto& [floor, minutes, slots] : {std::tuple(1u, 30, 3), {2u, 0, 0}, {3u, 0, 0}}) {
    EXPECT_EQ(rules::hostingMinutes(floor), minutes) << "floor " << floor;
    EXPECT_EQ(rules::hostingSlots(floor), slots) << "floor " << floor;
  }

  CfgMgr::destroy();  // the options afresh
  options("resetButton=[0,-4] escortinspire=[2] teamBattleCool=-3");
  EXPECT_EQ(rules::arenaClearingPrice().currency, PropertyTypeEnum::Money) << "diamonds without a currency";
  EXPECT_EQ(rules::arenaClearingPrice().amount, 0u);
  EXPECT_EQ(rules::escortInspireLimit(), 0u) << "a short option allows no inspire";
  EXPECT_EQ(rules::teamBattleCoolDown(), 0) << "a team's members wait for no time before it";
}

TEST_F(RulesTest, AnActivitysWindowFallsOnTheDayOfTheMomentAsked) {
  table("Activity", {"id=1 time_limit_hour='12:00:00' time_limit_last=30"});
  const ActivityCfg& noon = *cfgRow<ActivityCfg>(1);
  const rules::OpenStretch today = rules::activityWindowOn(noon, 1'700'000'000);
  // time_limit_last is given in minutes, the window in seconds.
  EXPECT_EQ(today.end - today.start, 30 * 60);
  // The moments run from 01:00 to 23:30 of the same local day, before, in and after the window.
  // The whole window has to stay on that day and not move on to the next once it is over.
  for (const int64_t moment : {today.start, today.start - 11 * 3600, today.end, today.end + 11 * 3600}) {
    EXPECT_EQ(rules::activityWindowOn(noon, moment).start, today.start) << moment - today.start;
  }
}

TEST_F(RulesTest, AnActivityRunsOnTheLocalWeekdaysOfItsRow) {
  table("Activity", {"id=1 time_limit_day='[0,3]'", "id=2"});
  // Local noon on a Sunday, then each day of that week.
  std::tm sunday{.tm_sec = 0, .tm_min = 0, .tm_hour = 12, .tm_mday = 5, .tm_mon = 0, .tm_year = 2025 - 1900};
  // A negative value makes mktime find out by itself whether daylight saving time applies.
  sunday.tm_isdst = -1;
  // Noon leaves room on both sides: if the clocks changed during the week, steps of 86,400 seconds
  // would be an hour off but still fall on the intended day.
  const int64_t noon = std::mktime(&sunday);
  for (int day = 0; day < 7; ++day) {
    const int64_t moment = noon + int64_t{day} * 86'400;
    // Weekdays count from Sunday as 0, as in std::tm, so [0,3] means Sunday and Wednesday.
    EXPECT_EQ(rules::activityRunsOn(*cfgRow<ActivityCfg>(1), moment), day == 0 || day == 3) << day;
    EXPECT_FALSE(rules::activityRunsOn(*cfgRow<ActivityCfg>(2), moment)) << "no weekday, no day: " << day;
  }
}

}  // namespace velmora::rules_tests
