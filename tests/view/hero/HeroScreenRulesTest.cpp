/*
 * Checks the static rules behind the hero screens, which need no open panel: number formats, skill
 * descriptions, column counts, sort order, countdown text and card placement. The fixture starts
 * with empty models; a test that needs data first writes table rows as XML, then feeds the bag or
 * hero list with parsed protobuf text, and only then calls the rule. Tables and managers are
 * singletons, so the fixture destroys them after each test to keep rows from leaking into the next
 * one.
 */
#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/hero/list/HeroMenu.h"
#include "Classes/view/hero/list/HeroPanelEx.h"
#include "Classes/view/hero/order/AttackHead.h"
#include "Classes/view/hero/skill/HeroSkillEx.h"
#include "Classes/view/hero/skill/SkillTexts.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "tests/support/Stage.h"

namespace velmora {
namespace {

// Builds a server message from protobuf text. Partial messages are allowed, so a test names just
// the fields it cares about and may leave required ones out. A parse error fails the test but
// still returns what was read.
template <class Message>
Message message(const std::string& text) {
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  Message parsed;
  EXPECT_TRUE(parser.ParseFromString(text, &parsed)) << text;
  return parsed;
}

/// Empty models over tables that the test writes, as XML rows.
class HeroScreenRules : public testing::Test {
 protected:
  // The scene comes first and the configuration after it; the managers made here are handed to the
  // stage to tear down in the order listed.
  HeroScreenRules() {
    stage_.scene();
    BundleMgr::getInstance()->initLumoConfig();
    stage_.atEnd([] {
      BundleMgr::getInstance()->destroyMgrs();
      BundleMgr::getInstance()->onDestroy();
      BundleMgr::destroy();
    });
  }
  // A destructor's body runs before its members are destroyed, so the tables go while the stage
  // still exists.
  ~HeroScreenRules() override { CfgMgr::destroy(); }

  // Rows are wrapped in a root element and stored under the table's file name. The assertion
  // leaves only this helper, so a test goes on after a table that failed to parse.
  static void table(const std::string& name, const std::string& rows) {
    ASSERT_TRUE(CfgMgr::getInstance()->getXmlMgr()->parseTable(name + ".xml", "<table>" + rows + "</table>"));
  }

  test::Stage stage_;
};

TEST_F(HeroScreenRules, SkillValuesShowAsPercentagesOrWholeNumbersByTheirKind) {
  struct Case {
    int kind;
    int value;
    const char* shown;
  };
  // Kinds 4 and 27 read the value as hundredths of a percent, so 1234 becomes 12.34%. The other
  // kinds here print it whole. The sign is dropped in both: -250 shows as 2.50% and -5 as 5.
  for (const Case& c : {Case{4, 1234, "12.34%"}, Case{27, -250, "2.50%"}, Case{9, 1234, "1234"}, Case{10, -5, "5"},
                        Case{19, 77, "77"}, Case{3, -7, "7"}, Case{28, 300, "300"}, Case{0, 12, "12"}}) {
    EXPECT_EQ(skilltext::formatByKind(c.kind, c.value), c.shown) << c.kind << " " << c.value;
  }
}

TEST_F(HeroScreenRules, EveryPlaceholderOfADescriptionIsExpandedInTextOrder) {
  table("Skill",
        "<row id='101' classify='4' buff_param1='150' buff_param2='500' trigger_param1='10' trigger_param2='0' "
        "follow_param1='-20' follow_param2='0'/><row id='102' classify='9'/>");
  table("SkillStatus", "<row status_id='7' effect1='5'/>");
  std::vector<std::string> asked;
  // Both callbacks log their arguments, so the test can check the order of the lookups as well as
  // the text they produce.
  const skilltext::Numbers numbers{
      .skillEffect =
          [&asked](uint32_t skill, uint32_t level) {
            asked.push_back("skill " + std::to_string(skill) + "@" + std::to_string(level));
            return skill == 101 ? 1234 : -40;
          },
      .buffEffect =
          [&asked](uint32_t status, uint32_t level, uint32_t effect) {
            asked.push_back("status " + std::to_string(status) + "@" + std::to_string(level) + "#" +
                            std::to_string(effect));
            return 2500;
          }};

  // Neither a lone pair of marks nor single marks around numbers form a placeholder, so the text
  // stays as it is and nothing is looked up.
  EXPECT_EQ(skilltext::replaceDamage("No numbers ## here #1,2#", 3, numbers), "No numbers ## here #1,2#");
  EXPECT_TRUE(asked.empty());

  // Skill 101 has classify 4, so 1234 shows as 12.34%; skill 102 has classify 9, so -40 shows as
  // 40. Form 3 names the status first and the effect last, and 2500 shows as 25.00%.
  EXPECT_EQ(skilltext::replaceDamage("a ##1,101## b ##2,102,9## c ##3,7,4,2## d", 3, numbers),
            "a 12.34% b 40 c 25.00% d");
  EXPECT_THAT(asked, testing::ElementsAre("skill 101@3", "skill 102@3", "status 7@3#2"));
  // The arguments that follow the first of forms 2, 3 and 5 change nothing.
  EXPECT_EQ(skilltext::replaceDamage("##2,101,1##|##3,7,8,2##", 3, numbers),
            skilltext::replaceDamage("##1,101##|##3,7,0,2##", 3, numbers));
  // The results fit the first parameter times the level plus the second, as a percentage: 150 × 3
  // + 500 = 950 gives 9.50%, 10 × 3 gives 0.30%, and -20 × 3 gives 0.60% without its sign. Skill
  // 555 has no row and counts as zero.
  EXPECT_EQ(skilltext::replaceDamage("##4,101##|##5,101,6##|##6,101##|##7,101##|##4,555##", 3, numbers),
            "9.50%|9.50%|0.30%|0.60%|0.00%");
}

TEST_F(HeroScreenRules, TheHeroGridFitsItsColumnsToTheWindow) {
  EXPECT_EQ(HeroPanelEx::columnsFor(1136), 5u);
  EXPECT_EQ(HeroPanelEx::spacingFor(1136, 5), 1);
  EXPECT_EQ(HeroPanelEx::columnsFor(960), 4u);
  EXPECT_EQ(HeroPanelEx::spacingFor(960, 4), 5);
  // One less than 960 costs a column, and the room it frees widens the gap from 5 to 41.
  EXPECT_EQ(HeroPanelEx::columnsFor(959), 3u);
  EXPECT_EQ(HeroPanelEx::spacingFor(959, 3), 41);
}

TEST_F(HeroScreenRules, TheForceTabsFitTheWindowBesideTheirArrows) {
  struct Case {
    size_t forces;
    float width;
    unsigned columns;
    uint16_t spacing;
  };
  // Three forces get three columns although seven fit at this width, so the count is capped by the
  // forces. The narrowest window still gets one column, with a spacing of 0.
  for (const Case& c : {Case{3, 1136, 3, 101}, Case{11, 960, 6, 8}, Case{11, 1136, 7, 11}, Case{4, 300, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.forces << " forces, " << c.width << " wide");
    const unsigned columns = HeroMenu::columnsFor(c.forces, c.width);
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(HeroMenu::spacingFor(c.width, columns), c.spacing);
  }
}

TEST_F(HeroScreenRules, ComposableHeroesComeFirstThenTheOwnedOnesThenTheRest) {
  std::string roles;
  for (const int id : {1, 2, 3, 4, 5, 6}) {
    roles += "<row id='" + std::to_string(id) + "' open='1' debris_id='9" + std::to_string(id) + "' debris_num='10'/>";
  }
  table("Role", roles);
  table("Item", "<row id='96' type='3'/><row id='95' type='3'/>");
  // Hero 6 has all 10 pieces and can be composed; hero 5 is one short and so ranks with the rest.
  bag().parseItemInfo(message<msg::item::ItemDetailInfo>("base { entityid: 1 baseid: 96 count: 10 }"));
  bag().parseItemInfo(message<msg::item::ItemDetailInfo>("base { entityid: 2 baseid: 95 count: 9 }"));
  // Hero 2 is in the formation with the lowest quality; 3 is out of it with the highest.
  heroes().processHeroList(message<msg::hero::MessageHeroListResponse>(
      "formation: [2, 1] group { heroid: 1 star: 1 quality: 4 } group { heroid: 2 star: 1 quality: 1 } "
      "group { heroid: 3 star: 1 quality: 15 }"));

  std::vector<const RoleCfg*> rows;
  for (const int id : {1, 2, 3, 4, 5, 6}) rows.push_back(cfgRow<RoleCfg>(id));
  // Among the owned heroes, formation outranks quality: 3 comes last despite its 15. Hero 1
  // precedes 2 although the formation lists 2 first.
  std::sort(rows.begin(), rows.end(), HeroPanelEx::heroSortFunc);
  std::vector<int> order;
  order.reserve(rows.size());
  for (const RoleCfg* row : rows) order.push_back(row->getId());
  EXPECT_THAT(order, testing::ElementsAre(6, 1, 2, 3, 4, 5));
}

TEST_F(HeroScreenRules, WhileTheDressGuideRunsTheFirstHeroLeadsTheOwnedOnes) {
  table("Role", "<row id='10001' open='1'/><row id='2' open='1'/>");
  heroes().processHeroList(message<msg::hero::MessageHeroListResponse>(
      "formation: [2] group { heroid: 10001 star: 1 quality: 1 } group { heroid: 2 star: 1 quality: 1 }"));
  const RoleCfg* first = cfgRow<RoleCfg>(10001);
  const RoleCfg* placed = cfgRow<RoleCfg>(2);
  // Without the guide, the hero in the formation goes first.
  EXPECT_TRUE(HeroPanelEx::heroSortFunc(placed, first));
  NewbieMgr::getInstance()->skipTo(guide::kDress, NewbieMgr::kStarted);
  EXPECT_TRUE(HeroPanelEx::heroSortFunc(first, placed));
  // Sorting needs a strict order, so the reversed pair must give false.
  EXPECT_FALSE(HeroPanelEx::heroSortFunc(placed, first));
  // The guide's progress lives in a singleton and would otherwise reach the tests that follow.
  NewbieMgr::destroy();
}

TEST_F(HeroScreenRules, TheSkillCountdownShowsWhatIsLeftWithinTheHour) {
  EXPECT_EQ(HeroSkillEx::countdownText(65), "(01:05)");
  // Whole hours are dropped, so 3609 seconds show nine; a time already past shows zero.
  EXPECT_EQ(HeroSkillEx::countdownText(3600 + 9), "(00:09)");
  EXPECT_EQ(HeroSkillEx::countdownText(-30), "(00:00)");
}

TEST_F(HeroScreenRules, AnAttackCardStandsOverItsHeadAndKeepsInsideTheWindow) {
  struct Case {
    float x;
    float tipsX;
    float arrowX;
  };
  // Heads 60 wide, 40 high, standing at y 100, in a window 1136 wide.
  for (const Case& c : {Case{500, 530, 128}, Case{1060, 1120 - 128, 216}, Case{20, 20 + 128, 40}}) {
    const AttackHead::TipsPlace place = AttackHead::getDetailPos({c.x, 100, 60, 40}, 1136);
    EXPECT_FLOAT_EQ(place.tips.x, c.tipsX) << c.x;
    EXPECT_FLOAT_EQ(place.tips.y, 100 + 40 + 77) << c.x;
    EXPECT_FLOAT_EQ(place.arrow.x, c.arrowX) << c.x;
    EXPECT_FLOAT_EQ(place.arrow.y, 8) << c.x;
  }
}

}  // namespace
}  // namespace velmora
