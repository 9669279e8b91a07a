// The archive that the asset builder makes, against what the game's code takes for granted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/CfgZip.h"
#include "Classes/config/records/AllRecords.h"
#include "tests/support/Folders.h"
#include "tests/support/ZipFixture.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

std::string builtArchive() { return test::assetFolder() / "zh-cn/config/cfg.zip"; }

// The macro runs its check once for each name in `VELMORA_TABLES`. For Item it calls
// `getItemCfgList()` and `getItemCfg()` and adds "Item" if either is empty. Checking both also
// catches rows that were read but not filed under a key.
std::vector<std::string> emptyTables(const XmlMgr& holder) {
  std::vector<std::string> names;
#define VELMORA_CHECK(Table) \
  if (holder.get##Table##CfgList().empty() || holder.get##Table##Cfg().empty()) names.push_back(#Table);
  VELMORA_TABLES(VELMORA_CHECK)
#undef VELMORA_CHECK
  return names;
}

// Checks presence, not content. A missing key does not end the loop, so one run names the missing
// keys together.
template <class Record>
void expectRows(std::initializer_list<int> keys) {
  for (const int key : keys) EXPECT_NE(cfgRow<Record>(key), nullptr) << key;
}

// Calls the given getter on each row and gathers the results without duplicates: rows with 1, 1
// and 2 give {1, 2}. A set smaller than the table therefore means that rows share a value.
template <class Record>
std::set<int> valuesOf(int (Record::*column)() const) {
  std::set<int> values;
  for (const Record* row : cfgRows<Record>()) values.insert((row->*column)());
  return values;
}

class BuiltTables : public testing::Test {
 protected:
  BuiltTables() {
    // Drops a manager that an earlier test may have left, so the built archive is parsed into one
    // that holds no tables yet.
    CfgMgr::destroy();
    CfgMgr::getInstance()->parse(builtArchive());
  }
  ~BuiltTables() override { CfgMgr::destroy(); }

  static const CfgMgr& manager() { return *CfgMgr::getInstance(); }
};

TEST_F(BuiltTables, AllHaveRows) {
  // Adding or removing a table changes this count, and the number here has to follow.
  EXPECT_EQ(kTableCount, 93u);
  EXPECT_THAT(emptyTables(*manager().getXmlMgr()), IsEmpty());
}

TEST_F(BuiltTables, ABrokenTableIsTheOnlyEmptyOne) {
  std::map<std::string, std::string> entries;
  CfgZip::readCfgZipData(builtArchive(), &entries);
  // Half of the text lacks the closing tag, so it is no longer well-formed XML. The whole table
  // must then stay empty, without the rows before the cut, and the other tables must still load.
  entries["Item.xml"].resize(entries["Item.xml"].size() / 2);

  const test::TempFolder folder;
  // A separate holder, so the fixture's manager keeps the undamaged tables.
  XmlMgr holder;
  holder.parseArchive(folder.write("cfg.zip", test::makeZip({entries.begin(), entries.end()})));
  EXPECT_THAT(emptyTables(holder), ElementsAre("Item"));
}

TEST_F(BuiltTables, HaveEveryOptionThatTheGameReads) {
  constexpr std::string_view kNames[] = {"hp",
                                         "attack",
                                         "defence",
                                         "hit",
                                         "dodge",
                                         "crit",
                                         "tough",
                                         "counter",
                                         "damageup",
                                         "damagedown",
                                         "damageup_percent",
                                         "damagedown_percent",
                                         "ignoredefence",
                                         "crittimes",
                                         "counterpercent",
                                         "sp",
                                         "activeskillparameter1",
                                         "activeskillparameter2",
                                         "passiveskillparameter1",
                                         "passiveskillparameter2",
                                         "starparameter1",
                                         "starparameter2",
                                         "stepparameter1",
                                         "stepparameter2",
                                         "forceList",
                                         "maxsp",
                                         "attackparameter",
                                         "counterparameter",
                                         "autobattle",
                                         "fastbattle",
                                         "showbattleformation",
                                         "StrengthNum",
                                         "StrengthPrice",
                                         "skillpointlimit",
                                         "skillpointprice",
                                         "substitutLev",
                                         "EquipmentGuide",
                                         "slotUnlock",
                                         "treasureOpen",
                                         "treasureQualityLimit",
                                         "improveLevelLimit",
                                         "gamecoinPerAddPoint",
                                         "gamecoinPerBasePoint",
                                         "extraGameCoin",
                                         "lockMoney",
                                         "quicksellitem",
                                         "quicksellstore",
                                         "challengeTimes",
                                         "extraTimesPrice",
                                         "resetButton",
                                         "bossinspire",
                                         "bossInspirePrice",
                                         "cargoholdtime",
                                         "escortInspirePrice",
                                         "escortfreerefresh",
                                         "escortfriendhelpcost",
                                         "escortinspire",
                                         "escortrefreshcost",
                                         "escortzoneid",
                                         "investigationcost",
                                         "robbedtimes",
                                         "friendreceivephysicaltime",
                                         "friendsendphysicaltime",
                                         "sendphysicalnum",
                                         "freetouzi",
                                         "richControlDicePrice",
                                         "richGameCoin",
                                         "richJumpFloor",
                                         "richJumpFloorMoney",
                                         "xunbaodialogue",
                                         "hotpotScore",
                                         "hotpotTimeLast",
                                         "teamBattleCool",
                                         "teamBattleTimes",
                                         "teambattlerewardprice",
                                         "towerrobcool",
                                         "towerrobresetcost"};
  // Catches a forgotten comma as well: the compiler would join the two neighbouring literals into
  // one name, leaving 76.
  static_assert(std::size(kNames) == 77);
  // `getGameOption` answers an unknown name with an empty string, so this fails both for a missing
  // option and for one whose value is empty.
  for (const std::string_view name : kNames) EXPECT_NE(manager().getGameOption(name), "") << name;
}

TEST_F(BuiltTables, HaveTheRowsThatTheCodeNames) {
  // A row that is renumbered or removed in the source tables shows up here as a missing key.
  expectRows<GameoptionCfg>({16, 36, 50});
  expectRows<TextCfg>({2, 4, 5, 6, 7, 8, 10001});
  expectRows<AreaZoneCfg>({999401, 999501, 999999});
  expectRows<RoleCfg>({10001, 30001, 30007});
  expectRows<RoledisplayCfg>({10001});
  expectRows<MonsterCfg>({411017});
  expectRows<DialogueCfg>({5010101, 5010201, 5010301, 5010401, 5010501});
  expectRows<NewbieCfg>({10000, 10001, 10101, 10401, 10402, 10601, 10701});
  expectRows<ActivityCfg>({301});
  expectRows<SkillUpgradeCfg>({1, 2, 3, 4});
  expectRows<StoreTotalCfg>({2, 3, 4, 9});
  expectRows<TaskValue_rewardCfg>({40, 60, 80, 100});
  expectRows<HotpotFoodCfg>({1001, 1002, 1003, 1004, 1005, 1006, 1007});
}

TEST_F(BuiltTables, OpenEveryFeatureAtOneLevel) {
  // A vector and not a set, because the two counts below need the duplicates.
  std::vector<int> opened;
  for (const ExpLvCfg* level : cfgRows<ExpLvCfg>()) {
    for (const int feature : CfgUtil::readIntList(level->getOpenid())) {
      opened.push_back(feature);
      // The text of a feature must end with the level that opens it: for level 12 it ends in "
      // 12.". The leading space keeps a text that ends in "112." from passing.
      EXPECT_THAT(cfgRow<OpenfunCfg>(feature)->getClickword(),
                  testing::EndsWith(" " + std::to_string(level->getLv()) + "."));
    }
  }
  EXPECT_EQ(opened.size(), 37u);
  // Together with the count above, this shows that no feature is opened twice: one repeated among
  // 37 entries would leave only 36 different values.
  EXPECT_EQ(std::set(opened.begin(), opened.end()).size(), 37u);
}

// Players come into the town at its gate, or a step of 110 beside it when others stand there: a strolling NPC
// who wandered over those spots would walk through whoever arrives.
TEST_F(BuiltTables, NoStrollingNpcWandersWhereThePlayersComeIntoTheTown) {
  constexpr float kStep = 110;
  const std::vector<std::vector<int>> born = cfgRow<SceneCfg>(1)->getBornpos();
  // The lines below index into the first position, so these two checks must end the test, not
  // merely record a failure.
  ASSERT_FALSE(born.empty());
  ASSERT_EQ(born.front().size(), 2u);
  const engine::Vec2 gate(static_cast<float>(born.front()[0]), static_cast<float>(born.front()[1]));
  for (const NpcCfg* npc : cfgRows<NpcCfg>()) {
    if (npc->getType() == 1) continue;  // stands still
    const engine::Vec2 home = npc->getCoordinate();
    const engine::Vec2 range = npc->getRelative_coordinate();
    // The spots beside the gate, and the room that a figure takes at each.
    const float reachX = std::abs(range.x) + static_cast<float>(npc->getWidth()) + 2 * kStep;
    // For example, a range of (100, 50) and a width of 80 give reachX = 100 + 80 + 220 = 400 and
    // reachY = 50 + 110 = 160. The signs of the range do not matter.
    const float reachY = std::abs(range.y) + kStep;
    // A clash needs both axes. With those reaches, an NPC whose home is 300 from the gate in x and
    // 200 in y passes, while one at 300 and 100 fails.
    EXPECT_FALSE(std::abs(home.x - gate.x) < reachX && std::abs(home.y - gate.y) < reachY)
        << npc->getName() << " strolls over the gate";
  }
}

// An announced event is one about to come: on any day until the events end, what the menu announces opens within a
// few weeks, and on most days something is announced.
TEST_F(BuiltTables, AnnouncedEventsOpenWithinWeeksOnAnyDay) {
  constexpr int64_t kDay = 86'400;
  constexpr int64_t kFiveWeeks = 35 * kDay;
  const int64_t first = TimeUtilGetTimeStamp("2026-01-01 12:00:00");
  const int64_t last = TimeUtilGetTimeStamp("2036-11-30 12:00:00");
  int64_t longestWait = 0;
  int days = 0;
  int announcing = 0;
  for (int64_t day = first; day <= last; day += kDay, ++days) {
    bool any = false;
    for (const OperationTimeCfg* event : cfgRows<OperationTimeCfg>()) {
      const int64_t opens = TimeUtilGetTimeStamp(event->getOpen_time());
      // An event counts as announced from its forecast time up to, but not including, its opening.
      if (day < TimeUtilGetTimeStamp(event->getForecast_time()) || day >= opens) continue;
      any = true;
      // The maximum runs over each announced event, not just the nearest, so a single one that is
      // announced too early breaks the limit of 35 days.
      longestWait = std::max(longestWait, opens - day);
    }
    // A day counts once, however many events it announces.
    announcing += any ? 1 : 0;
  }
  EXPECT_LE(longestWait, kFiveWeeks) << longestWait / kDay << " days";
  // More than three quarters of the days, in whole numbers: of 100 days, 76 pass because 304 >
  // 300, while 75 fail because 300 is not greater than 300.
  EXPECT_GT(announcing * 4, days * 3) << announcing << " of " << days << " days announce an event";
}

TEST_F(BuiltTables, PairRequestsWithTheirAnswers) {
  // A pair such as {258, 258} is an answer that carries its request's number. The 0 in the last
  // two means that the lookup gives no answer number.
  constexpr std::pair<unsigned, int> kAnswers[] = {{4100, 4101}, {4097, 4099}, {8472, 4352}, {5376, 5378},
                                                   {258, 258},   {259, 259},   {4112, 4112}, {4353, 4353},
                                                   {6151, 6151}, {4354, 0},    {4867, 0}};
  for (const auto& [request, answer] : kAnswers) EXPECT_EQ(manager().getResponseMsgId(request), answer) << request;
  // Finding the request that belongs to an answer is unambiguous only under this rule: if two rows
  // shared a `msgid_s`, the set would be smaller than the table.
  EXPECT_EQ(valuesOf(&MsgmapCfg::getMsgid_s).size(), cfgRows<MsgmapCfg>().size()) << "an answer has one request";
  EXPECT_EQ(manager().getErrorcodeDesc(0x120303), "You do not have enough fragments.");
}

TEST_F(BuiltTables, SkillsExerciseEveryBattleRule) {
  // Each listed value has to occur in at least one row, and other values may occur too. Deleting
  // the last skill whose `getFollow_type` is 5, for example, fails here, because the tables would
  // no longer bring that case about.
  EXPECT_THAT(valuesOf(&SkillCfg::getTarget), IsSupersetOf({1, 2, 4, 5}));
  EXPECT_THAT(valuesOf(&SkillCfg::getTarget_type), IsSupersetOf({1, 2}));
  EXPECT_THAT(valuesOf(&SkillCfg::getType_param1), IsSupersetOf({1, 2, 3, 4, 5, 6}));
  EXPECT_THAT(valuesOf(&SkillCfg::getClassify), IsSupersetOf({0, 2, 101, 102, 103, 104, 202}));
  EXPECT_THAT(valuesOf(&SkillCfg::getTrigger_type), IsSupersetOf({0, 1, 2, 21, 22, 23, 26, 27, 28, 29, 30, 31, 32}));
  EXPECT_THAT(valuesOf(&SkillCfg::getFollow_type), IsSupersetOf({1, 2, 3, 4, 5}));
  EXPECT_THAT(valuesOf(&SkillCfg::getFollow_condition), IsSupersetOf({1, 2, 3, 4, 5}));
  EXPECT_THAT(valuesOf(&SkillStatusCfg::getType), IsSupersetOf({0, 1, 2, 9, 10}));
  EXPECT_THAT(valuesOf(&SkillStatusCfg::getEffect1), IsSupersetOf({2, 101, 102, 103, 104, 105, 106, 107}));
}

}  // namespace
}  // namespace velmora
