/*
 * Builds two normal chapters, one elite chapter and four levels from small tables, then checks
 * which of them open, what entering costs and what a battle pays. Two helpers play the server:
 * completed() reports finished chapters, and levels() reports the state of chapter 1. What is open
 * follows from these reports, the tables and the player's level, so a test that raises the level
 * sends completed() again before it looks at the chapters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/story/ChapterVO.h"
#include "Classes/model/vo/story/LevelVO.h"
#include "battle.pb.h"
#include "level.pb.h"
#include "tests/model/ModelTest.h"

namespace velmora::story_tests {

using namespace msg::level;
using test::each;
using test::message;
using testing::ElementsAre;
using testing::HasSubstr;

class StoryTest : public test::ModelTest {
 protected:
  StoryTest() {
    table("Area", {"id=1 type=1 before_area=[0] level=1 title=I name=Woods specil_buffer=[1,0.5] "
                   "buffer_time=[[12:00:10,13:00:00],[18:00:00,19:00:00]]",
                   "id=2 type=1 before_area=[1] level=5", "id=11 type=2 before_area=[0,1] level=1"});
    table(
        "AreaZone",
        {"zone_id=101 chapter_id=1 icon_type=1 zone_type=1 num_into=3 energy_need=7 price_into=[[1,20],[3,50]]",
         "zone_id=102 chapter_id=1 icon_type=1 before_zone=101", "zone_id=103 chapter_id=1 icon_type=2 before_zone=102",
         "zone_id=109 chapter_id=1 icon_type=3 zone_type=3 before_zone=101"});
    table("Vip", {"level=0 normalmissionbuytimes=2"});
    player().setLv(1);
    completed("");
  }

  static void completed(const std::string& ids) { story().sync(message<MessageAllChapterList>("list: [" + ids + "]")); }
  static void levels(const std::string& text) { story().sync(message<MessageChapterInfo>("chapter: 1 " + text)); }
  static std::vector<uint32_t> openLevels() {
    return each(story().getChapterVO(1)->getLevelList(), &LevelVO::getLevelID);
  }
  static std::string error(const char* key) { return Lang::get("view", "story", "error", key); }
};

TEST_F(StoryTest, ChaptersOpenByForerunnerAndLevel) {
  EXPECT_THAT(each(story().getChapterList(), &ChapterVO::getChapterID), ElementsAre(1));
  EXPECT_FALSE(story().doChangeChapterType(ChapterType::Elite));
  EXPECT_THAT(story().getCommonTips(), HasSubstr("I, Woods"));

  completed("1");
  EXPECT_THAT(each(story().getChapterList(), &ChapterVO::getChapterID), ElementsAre(1, 11));
  EXPECT_TRUE(story().getChapterVO(1)->getNewComplete());
  // A completed chapter stands in for levels that were not reported, so 103 at the end of the
  // chain counts as open. Level 109 needs more: it opens on grade 3 of 101, not on grade 2.
  EXPECT_TRUE(story().hasOpened(103));
  EXPECT_FALSE(story().hasOpened(109));

  player().setLv(5);
  story().doUseLatestChapter();
  completed("1");
  EXPECT_FALSE(story().getChapterVO(1)->getNewComplete());
  EXPECT_EQ(story().getChapterID(), 11U);
  EXPECT_EQ(story().getChapterID(ChapterType::Normal), 2U);
}

TEST_F(StoryTest, PagingSaysWhyItStops) {
  // Asking has an effect: where paging is possible, the call turns the page and returns an empty
  // text. So the third call moves to chapter 2, and the fourth fails because no normal chapter
  // follows it.
  const auto refusal = [] { return story().doPageNextChapter() ? "" : story().getCommonTips(); };
  EXPECT_FALSE(story().doPagePrevChapter());
  EXPECT_EQ(refusal(), error("not_complete"));
  completed("1");
  EXPECT_EQ(refusal(), formatText(error("not_enough_level"), 5));
  player().setLv(5);
  completed("1");
  EXPECT_EQ(refusal(), "");
  EXPECT_EQ(refusal(), error("wait_update"));

  levels("");
  EXPECT_TRUE(story().doFight(101));
  EXPECT_EQ(story().getChapterID(), 1U);
}

TEST_F(StoryTest, LevelsOpenBehindWhatTheServerHasReported) {
  EXPECT_TRUE(story().isNeedPullChapterData(1));
  levels("");
  EXPECT_THAT(openLevels(), ElementsAre(101));
  EXPECT_TRUE(story().isFirstEnter(101));

  levels("levellist { levelid: 101 grade: 2 }");
  EXPECT_THAT(openLevels(), ElementsAre(101, 102));
  EXPECT_TRUE(story().getLevelVO(102)->getNeedEffect());
  levels("levellist { levelid: 101 grade: 3 }");
  EXPECT_THAT(openLevels(), ElementsAre(101, 102, 109));
  EXPECT_FALSE(story().getLevelVO(102)->getNeedEffect());

  levels("levellist { levelid: 101 grade: 3 } levellist { levelid: 109 grade: 3 }");
  // Both levels have grade 3, but 109 adds no stars, so the sum is 3 and not 6.
  EXPECT_EQ(story().getChapterVO(1)->getStars(), 3U);
  // Drawn stages are kept as bits: 0 and 2 give 1 + 4 = 5. Stage 32 lies past the bits of a 32-bit
  // number and must change nothing.
  for (const char* stage : {"0", "2", "32"})
    story().sync(message<MessageDrawRewardsResponse>(std::string("chapter: 1 stage: ") + stage));
  EXPECT_EQ(story().getChapterVO(1)->getGotReward(), 5U);
}

TEST_F(StoryTest, EntriesAreUsedBoughtAndRenewed) {
  levels("levellist { levelid: 101 grade: 3 times: 4 buytimes: 1 }");
  // One purchase brings another full set of three: 3 + 3 less the 4 used leaves 2.
  EXPECT_EQ(story().getFmtStrLevelTimes(101), "2/3");
  story().sync(message<MessageHostingRewards>(
      "levelid: 101 reason: 1 rewards { rewards { type: 2 object: 1 count: 40 } rewards { type: 3 object: 5 count: 2 } "
      "rewards { type: 4 object: 1 count: 1 } } rewards {}"));
  EXPECT_TRUE(story().hasHostingAbort());
  EXPECT_THAT(story().getHostingList()[0],
              testing::FieldsAre(40, 0, ElementsAre(PrizeRes{CommonResourceType::Item, 5, 2})));
  EXPECT_FALSE(story().doSweep(101, 1));
  EXPECT_EQ(story().getCommonTips(), error("health_over"));

  uint32_t price = 0, left = 0, max = 0;
  story().getFmtStringBuyLevelCount(101, price, left, max);
  // One purchase is behind, so the next is the second: past the step at 1, it costs the 50 of the
  // step at 3. The Vip row allows two, which leaves one.
  EXPECT_EQ(std::tuple(price, left, max), std::tuple(50, 1, 2));
  EXPECT_TRUE(story().doBuyLevelTimes(101));
  story().sync(message<MessageBuyLevelTimesResponse>("levelid: 101 buytimes: 2"));
  EXPECT_FALSE(story().doBuyLevelTimes(101));

  story().onCrossDay();
  EXPECT_TRUE(story().doBuyLevelTimes(101));
  EXPECT_EQ(story().getFmtStrLevelTimes(101), "3/3");
  EXPECT_FALSE(story().doFight(999));
}

// The counts of a level come in 32 unsigned bits: entries used past the day's allowance, however far, leave none,
// and entries added on top of the most that 32 bits hold stay there rather than wrap round to a few.
TEST_F(StoryTest, EntriesUsedPastTheAllowanceLeaveNone) {
  // Read as signed, 2147483648 would be negative and add entries instead of using them up. In the
  // last case the bought sets far exceed what fits, and the number shown stops at 2147483647.
  const struct {
    const char* level;
    const char* shown;
  } cases[] = {{"times: 4294967295", "0/3"},
               {"times: 2147483648 buytimes: 1", "0/3"},
               {"times: 7 buytimes: 4294967295", "2147483647/3"}};
  for (const auto& [level, shown] : cases) {
    levels(std::string("levellist { levelid: 101 grade: 3 ") + level + " }");
    EXPECT_EQ(story().getFmtStrLevelTimes(101), shown) << level;
  }
  levels("levellist { levelid: 101 grade: 3 times: 4294967295 }");
  // Two more runs on top of 4294967295 would wrap to 1.
  story().sync(message<MessageHostingRewards>("levelid: 101 rewards {} rewards {}"));
  EXPECT_EQ(story().getLevelVO(101)->getPassedTimes(), UINT32_MAX);
  EXPECT_EQ(story().getFmtStrLevelTimes(101), "0/3");
}

TEST_F(StoryTest, ABonusLevelIsCheaperInsideItsWindow) {
  levels("addonlevels1: 101 addonlevels2: 102");
  const struct {
    std::string clock;
    int time;
    int strength;
  } cases[] = {{"12:00:00", -12, 7}, {"12:00:10", 3590, 3}, {"13:00:00", 0, 7}, {"18:30:00", 0, 7}};
  // The first window belongs to level 101 and the second to 102, so 18:30 gives 101 nothing.
  // Before its window the time is negative; inside, it is the seconds left, 3590 from 12:00:10 to
  // 13:00:00; the end itself is outside. Half of 7 is 3.5, charged as 3.
  for (const auto& [clock, time, strength] : cases) {
    setTime("2026-06-10 " + clock);
    EXPECT_EQ(story().getBuffTime(101), time) << clock;
    EXPECT_EQ(story().getLevelStrength(101), strength) << clock;
  }
  // The clock still stands at 18:30 from the last case, inside the second window.
  EXPECT_TRUE(story().isInBuffTime(102));
  EXPECT_FALSE(story().isInBuffTime(103));
}

TEST_F(StoryTest, BattleRewardsAreSummedByKind) {
  using Reply = msg::battle::MessageBattleResultResponse;
  lastBattle().proProtocolBattleResult(
      message<Reply>("basic { type: 2 object: 3 count: 9 } basic { type: 3 object: 1 count: 9 }"));
  lastBattle().proProtocolBattleResult(message<Reply>(
      "result: 1 grade: 3 basic { type: 2 object: 1 count: 100 } basic { type: 3 object: 3001 count: 2 } basic { type: "
      "4 object: 1 count: 1 } extra { type: 2 object: 1 count: 50 } extra { type: 3 object: 3001 count: 1 } extra { "
      "type: 2 object: 7 count: 20 } extra { type: 2 object: 4 count: 6 }"));
  // Basic and extra are added up: 100 + 50 of object 1, and 2 + 1 of item 3001. Object 7 goes to
  // the last list, and the first result must leave no trace, or its item 1 would show beside 3001.
  EXPECT_THAT(lastBattle().getBattleResult(), testing::FieldsAre(1, 3, 150, 0, 6, ElementsAre(testing::Pair(3001, 3)),
                                                                 ElementsAre(testing::Pair(7, 20))));
}

}  // namespace velmora::story_tests
