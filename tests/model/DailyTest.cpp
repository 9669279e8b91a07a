/*
 * Checks quests, sign-in, the garden and timed events by feeding server messages written as text
 * into the models and reading the state they arrive at. Each fixture fills small configuration
 * tables first, since the models look up goals, days and rewards there. The clock is set or moved
 * by hand, because many answers depend on the current day. Some tests also look at requests sent
 * back or notifications raised.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/base/NotifyMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/daily/TaskVO.h"
#include "item.pb.h"
#include "operation.pb.h"
#include "quest.pb.h"
#include "tests/model/ModelTest.h"

namespace velmora::daily_tests {

using namespace msg::operation;
using namespace msg::quest;
using test::each;
using test::message;
using testing::ElementsAre;

class QuestTest : public test::ModelTest {
 protected:
  QuestTest() {
    // All four quests need a count of 2. Quest 1 alone has a reward to collect; the others are the
    // kind that can be handed in without the player.
    table("Task", {"id=1 goal_num=2 reward=[[2,1,5]] value=10", "id=2 goal_num=2 value=20", "id=3 goal_num=2",
                   "id=4 goal_num=2"});
  }

  static void progress(uint32_t id, uint32_t counter) {
    quests().parseProgress(
        message<MessageQuestProgress>(formatText("progress { questid: %d counter: %d }", id, counter)));
  }
  // A second call lists just the requests made since the first, so a test can check one step at a
  // time.
  std::vector<uint32_t> submitted() {
    return each(sent<MessageSubmitQuestRequest>(), &MessageSubmitQuestRequest::questid);
  }
};

TEST_F(QuestTest, CompleteQuestsLeadAndThoseWithoutRewardAreHandedIn) {
  connect();
  quests().parseDaily(message<MessageDailyQuestList>(
      "donelist: 77 doinglist { questid: 1 counter: 3 timestamp: 1 } doinglist { questid: 2 counter: 2 timestamp: 1 } "
      "doinglist { questid: 3 timestamp: 5 } doinglist { questid: 99 counter: 9 timestamp: 9 }"));
  // Quests 2 and 1 lead because they are complete. Quest 99 has no row in the table, so its count
  // does not make it complete, but it stays listed and its newer stamp puts it ahead of 3.
  EXPECT_THAT(each(quests().getDailyList(), &TaskVO::getQuestID), ElementsAre(2, 1, 99, 3));
  EXPECT_THAT(submitted(), ElementsAre(2));
  // This turns true once both the daily list and the achievements have arrived; one of the two is
  // not enough.
  EXPECT_FALSE(quests().getPullList());
  quests().parseAchievement(message<MessageAchievementList>("doinglist { questid: 4 }"));
  EXPECT_TRUE(quests().getPullList());

  progress(3, 2);
  progress(4, 2);
  // Quest 3 is complete now too and moves to the front, yet the achievement is the one quest
  // handed in at this point.
  EXPECT_THAT(submitted(), ElementsAre(4));
  EXPECT_EQ(quests().getDailyList().front()->getQuestID(), 3U);

  for (const char* id : {"4", "2", "1"})
    quests().parseSubmitQueat(message<MessageSubmitQuestResponse>(std::string("questid: ") + id));
  // The done list holds daily quests in rising order, with 77 from the first message, and leaves
  // out achievement 4. The activity is 10 + 20 from quests 1 and 2; quest 77 has no row and adds
  // nothing.
  EXPECT_THAT(quests().getDoneList(), ElementsAre(1, 2, 77));
  EXPECT_EQ(quests().getActivity(), 30);
  EXPECT_FALSE(quests().isDoneAchievementTask());
  for (const char* stage : {"1", "1", "5"})
    quests().parseDailyRewards(message<MessageDrawDailyQuestRewardsResponse>(std::string("stage: ") + stage));
  EXPECT_EQ(quests().getDayStatus(), 10U);
}

// A quest's stamp has 64 bits, and the newest quest leads whichever side of 2^32 the others lie.
TEST_F(QuestTest, QuestsAreOrderedByTheirWholeStamps) {
  // The stamps lie on both sides of 2^32. Cut to 32 bits, 4294967297 would read as 1 and
  // 4294967296 as 0, and quest 3 would wrongly move ahead of both.
  quests().parseDaily(message<MessageDailyQuestList>(
      "doinglist { questid: 3 timestamp: 4294967295 } doinglist { questid: 4 timestamp: 4294967297 } "
      "doinglist { questid: 1 timestamp: 18446744073709551615 } doinglist { questid: 2 timestamp: 4294967296 }"));
  EXPECT_THAT(each(quests().getDailyList(), &TaskVO::getQuestID), ElementsAre(1, 4, 2, 3));
  EXPECT_EQ(quests().getDailyList().front()->getTimestamp(), UINT64_MAX);
}

TEST_F(QuestTest, BeforeTheListsArriveProgressRaisesTheMark) {
  // One of two is not complete, and quest 99 has no row to compare with, so neither raises the
  // mark. The second step of quest 1 does, although no list holds that quest yet.
  progress(1, 1);
  progress(99, 9);
  EXPECT_FALSE(NotifyMgr::getInstance()->isNew(ViewFunc::Task));
  progress(1, 2);
  EXPECT_TRUE(NotifyMgr::getInstance()->isNew(ViewFunc::Task));
}

class SignInTest : public test::ModelTest {
 protected:
  SignInTest() {
    // Two monthly lists, the second with two days. Its first day promises double the reward from
    // VIP level 3.
    table("CheckinSignin", {"id=1 group=1 check_id=1", "id=2 group=2 check_id=1 vip=[3,2]", "id=3 group=2 check_id=2"});
    table("CheckinTotalsignin", {"id=1 group=1 days=10", "id=2 group=1 days=30"});
  }

  static void query(const std::string& info, const std::string& total = {}) {
    operations().sync(message<MessageQuerySigninInfoResponse>("info {" + info + "} rewardinfo {" + total + "}"));
  }
};

TEST_F(SignInTest, ASecondSignInCollectsTheDoubleReward) {
  EXPECT_EQ(operations().getTotalSignPercent(), 0);
  query("groups: 5");
  // The group number goes on rising and the lists take turns: 5 with two lists leads to the second
  // one, which has two days.
  EXPECT_EQ(operations().getMonthList().size(), 2U);
  EXPECT_EQ(operations().getTodaySignCfg()->getId(), 2);
  EXPECT_TRUE(operations().canSignToday());

  // A sign-in stamped today keeps today's row on the day just signed instead of moving to the
  // next.
  query(formatText("groups: 5 signindays: 1 signintime: %d", now()));
  EXPECT_EQ(operations().getTodaySignCfg()->getId(), 2);
  // Level 2 is below the 3 that the row asks for, so there is no second sign-in. At level 3 there
  // is one, until the double state says that it was used.
  player().setVipLv(2);
  EXPECT_FALSE(operations().canSignToday());
  player().setVipLv(3);
  EXPECT_TRUE(operations().canSignToday());
  operations().getSignInVO()->setDoublestate(1);
  EXPECT_FALSE(operations().canSignToday());
  pass(kSecondsPerDay);
  EXPECT_EQ(operations().getTodaySignCfg()->getId(), 3);
}

TEST_F(SignInTest, ACompletedCycleReadsFullUntilTheNextBegins) {
  // A cycle is 30 days long, the last row's count, and the percentage is taken from the days
  // beyond the finished cycles: 40 days after one cycle are 10 of 30, or 33. It stops at 100, as
  // 61 days with no cycle finished show. The first reward is due from 10 days on. In the last case
  // 143,165,577 * 30 is 2^32 + 14, which in 32 bits would look like 14 days and leave 16.
  const struct {
    int days, cycle, percent;
    bool firstIsDue;
  } cases[] = {{9, 0, 30, false},
               {30, 0, 100, true},
               {61, 0, 100, true},
               {30, 1, 0, false},
               {31, 1, 3, false},
               {40, 1, 33, true},
               // So many cycles that their days, counted in 32 bits, come round to less than those signed in.
               {30, 143'165'577, 0, false}};
  for (const auto& [days, cycle, percent, firstIsDue] : cases) {
    query(formatText("totaldays: %d", days), formatText("groups: %d drawrecords: 30", cycle));
    EXPECT_EQ(operations().getTotalSignPercent(), percent) << days;
    EXPECT_EQ(operations().canRecevied(0), firstIsDue) << days;
  }
  EXPECT_TRUE(operations().hasRecevied(1));
  // Index 2 lies past the two rows and reads as not received.
  EXPECT_FALSE(operations().hasRecevied(0) || operations().hasRecevied(2));
}

TEST_F(SignInTest, EveryNewMonthStartsTheNextList) {
  for (const auto& [date, groups] : {std::pair("2026-01-31", 0U), {"2026-02-01", 1}, {"2027-01-01", 1}}) {
    // Every round begins again in group 0 with 9 days signed, so the rounds do not build on each
    // other.
    query("signindays: 9");
    // The date has to be set before the day is crossed, since the crossing looks at it to tell
    // whether a month begins.
    setTime(date + std::string(" 00:00:01"));
    operations().onCrossDay();
    EXPECT_EQ(operations().getSignInVO()->getGroups(), groups) << date;
    EXPECT_EQ(operations().getSignInVO()->getSignindays(), groups == 0 ? 9U : 0U) << date;
  }
}

TEST_F(SignInTest, SevenDayStatesFollowTheLoginDays) {
  using enum OperationInfo::SevenLoginState;
  table("CheckinSevenonlineday", {"days=1", "days=2", "days=3", "days=4", "days=5"});
  // Day 1 is drawn, day 2 has no login and is missed, and day 3 is today and can be claimed. The
  // mask holds one bit for each day, with day 1 in the lowest.
  operations().sync(message<MessageGetSevenOnlineInfoResponse>("onlinedays: [3, 0, 1] drawmask: 1 days: 3"));
  EXPECT_THAT(operations().getSevenloginList(), ElementsAre(Taken, Missed, Claimable, NotYet, NotYet));
  // Each crossing counts as a login on the new day, which opens days 4 and 5. The third runs past
  // the five rows and must do no harm.
  for (int day = 0; day < 3; ++day) operations().onCrossDay();
  // 13 is 1 + 4 + 8, so days 1, 3 and 4 are drawn. Day 2 stays missed and day 5 is left to claim.
  operations().sync(message<MessageGetSevenOnlineRewardResponse>("drawmask: 13"));
  EXPECT_THAT(operations().getSevenloginList(), ElementsAre(Taken, Missed, Taken, Taken, Claimable));
  // Nine days and a full mask leave nothing to claim, so the panel is no longer offered. The list
  // of logins may be shorter than the number of days.
  operations().sync(message<MessageGetSevenOnlineInfoResponse>("onlinedays: [1, 9] drawmask: 255 days: 9"));
  EXPECT_FALSE(operations().isShowSevenLogin());
}

class GardenTest : public test::ModelTest {
 protected:
  GardenTest() {
    // The opening days 1 and 4 form two main menus, and table2 picks the sub menu within one. The
    // rows are out of order so that sorting has something to do.
    table("CheckinGarden",
          {"id=3 open_day=1 name1=One table2=1 name2=Story goal_num=2 value=10",
           "id=7 open_day=4 table2=1 goal_num=2 value=10", "id=5 open_day=1 table2=1 goal_num=2 value=20",
           "id=6 open_day=1 table2=2 name2=Arena goal_num=2", "id=9 open_day=1 table2=1 goal_num=2 value=10"});
    table("CheckinGardenreward", {"id=1 point=30", "id=2 point=31"});
    board(3);
  }

  // Task 5 is collected, tasks 9 and 7 are complete but not collected, and 99 has no row. The day
  // decides whether task 7 counts.
  static void board(int days) {
    operations().sync(message<MessageGetGardenInfoResponse>(formatText(
        "days: %d items { id: 5 count: 2 state: 1 } items { id: 9 count: 2 } items { id: 7 count: 2 } items { id: 99 }",
        days)));
  }
  // Reads the tasks in the order shown until an index past the end returns null.
  static std::vector<int> firstMenu() {
    std::vector<int> ids;
    for (int task = 0; const auto* row = operations().getGardenItemCfg(0, 0, task); ++task) ids.push_back(row->getId());
    return ids;
  }
};

TEST_F(GardenTest, OnlyTasksWhoseDayHasComeCount) {
  OperationInfo& garden = operations();
  EXPECT_EQ(garden.getGardenSubMenuTitle(0, 1), "Arena");
  EXPECT_EQ(garden.getGardenSubMenuTitle(0, 99), "");
  EXPECT_TRUE(garden.isGardenMainRedPoint(0));
  // The other sub menu has no finished task, the second main menu opens on day 4, and -1 is no
  // menu at all.
  EXPECT_FALSE(garden.isGardenSubRedPoint(0, 1) || garden.isGardenMainRedPoint(1) || garden.isGardenMainRedPoint(-1));
  // On day 3 there are 20 points from task 5 and 10 from task 9. That reaches the first box at 30
  // and misses the second at 31, because task 7 does not count yet.
  EXPECT_TRUE(garden.isGardenBoxCanReceive(1));
  EXPECT_FALSE(garden.isGardenBoxCanReceive(2));
  garden.sync(message<MessageGetGardenRewardResponse>("rewardid: 1"));
  EXPECT_FALSE(garden.isGardenBoxCanReceive(1));
  // The box is taken, but task 9 still has its own reward to collect.
  EXPECT_TRUE(garden.isGardenCanReceiveReward());

  board(8);
  EXPECT_EQ(garden.getGardenMainMenuNum(), 2);
  // Task 7 counts by now: 20 + 10 + 10 = 40. That is enough for the second box, yet on day 8 no
  // reward can be received any more.
  EXPECT_EQ(garden.getGardenTaskCollectedNum(), 40);
  EXPECT_FALSE(garden.isGardenCanReceiveReward());
}

TEST_F(GardenTest, TheMenuOnScreenIsSortedAtOnce) {
  operations().doGardenOpenMainMenu(0);
  operations().gardenSortTask();
  // Complete tasks come first, then unfinished ones, then those already collected.
  EXPECT_THAT(firstMenu(), ElementsAre(9, 3, 5));
  operations().sync(message<MessageNotifyGardenItemInfo>("item { id: 3 count: 2 }"));
  // Task 3 is complete now and would sort ahead of 9 by its id, but the order holds because the
  // panel is not showing.
  EXPECT_THAT(firstMenu(), ElementsAre(9, 3, 5));
  operations().setGardenPanelShowing(true);
  operations().sync(message<MessageGetGardenItemRewardResponse>("item { id: 9 count: 2 state: 1 }"));
  // With the panel showing, the update sorts at once: 3 waits to be collected, while 5 and 9 are
  // both collected and follow by id.
  EXPECT_THAT(firstMenu(), ElementsAre(3, 5, 9));
}

class EventTest : public test::ModelTest {
 protected:
  EventTest() {
    const std::string dates =
        " forecast_time='2026-06-01 00:00:00' open_time='2026-06-02 00:00:00' end_time='2026-06-19 00:00:00' "
        "close_time='2026-06-20 00:00:00'";
    // The order column runs against the ids, so a list in the order 4, 3, 1 proves that it is
    // sorted by that column. Activity 99 in the message below has no row and is left out.
    table("OperationTime",
          {"id=1 order=3 type=1001 parameter=[1]" + dates, "id=3 order=2 type=1003 parameter=[11,12,13]" + dates,
           "id=4 order=1 type=1004 parameter=[1]" + dates});
  }

  static void open() { opActivities().sync(message<MessageGetOperationInfoResponse>("info: [1, 3, 4, 99]")); }
};

TEST_F(EventTest, WindowsAreHalfOpen) {
  // A window includes its first moment and excludes its last: at the opening second the forecast
  // is already over, at the end time the award period has begun, and at the closing time nothing
  // is listed.
  const struct {
    std::string date;
    bool listed, forecast, award;
  } cases[] = {{"2026-06-01", true, true, false},
               {"2026-06-02", true, false, false},
               {"2026-06-19", true, false, true},
               {"2026-06-20", false, false, false}};
  for (const auto& [date, listed, forecast, award] : cases) {
    setTime(date + " 00:00:00");
    open();
    EXPECT_EQ(each(opActivities().getOAShowList(), &OperationTimeCfg::getId),
              (listed ? std::vector<int>{4, 3, 1} : std::vector<int>{}))
        << date;
    EXPECT_EQ(opActivities().isInForecastTime(1), forecast) << date;
    EXPECT_EQ(opActivities().isInAwardTime(1), award) << date;
  }
}

TEST_F(EventTest, ARedPointNeedsARewardThatIsDueAndNotDrawn) {
  table("OperationCollect", {"id=1 item=7 num=3"});
  table("OperationLevel", {"id=11 level=10", "id=12 level=20"});
  table("OperationRank", {"id=1 rank=100"});
  table("Item", {"id=7"});
  // A reference to a running counter, so it shows later notifications without being fetched again.
  const int& updates = count(NotifyMgr::NOTIFY_UPDATE_OPACTIVITY_RED_TIPS);
  opActivities().checkRedPointAll();
  open();
  EXPECT_FALSE(opActivities().isRedPoint());

  // Three of item 7 are exactly what activity 1 asks for, so the bag's message alone must light it
  // and raise one notification.
  bag().processInitMsg(message<msg::item::MessageItemDetailInfos>("items { base { entityid: 1 baseid: 7 count: 3 } }"));
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(opActivities().isRedPoint(1));
  // A player without a rank must not pass for one inside the first 100; the rank of 100 set below
  // is the last that counts.
  EXPECT_FALSE(opActivities().isRedPoint(4)) << "without a place on the ladder";
  arena().setRank(100);
  EXPECT_TRUE(opActivities().isRedPoint(4));

  // Level 15 reaches the first step at 10 but not the second at 20. Parameter 13 has no level row
  // and must not light anything.
  player().setLv(15);
  EXPECT_TRUE(opActivities().isRedPoint(3));
  opActivities().sync(message<MessageGetLevelupInfoResponse>("actid: 3 reachmasks: [1, 0]"));
  opActivities().sync(message<MessageDrawLevelupRewardsResponse>("actid: 3 index: 0"));
  // Index 9 lies outside the steps and has to be ignored. After the draw of index 0 nothing is due
  // until level 20.
  opActivities().sync(message<MessageDrawLevelupRewardsResponse>("actid: 3 index: 9"));
  EXPECT_FALSE(opActivities().isRedPoint(3));
  player().setLv(20);
  EXPECT_TRUE(opActivities().isRedPoint(3));
}

TEST_F(EventTest, ADoubleDropIsLitFromItsFirstReportUntilItIsLookedAt) {
  table("OperationTime", {"id=5 order=1 type=1002 parameter=[1] forecast_time='2026-06-01 00:00:00' "
                          "open_time='2026-06-02 00:00:00' end_time='2026-06-19 00:00:00' "
                          "close_time='2026-06-20 00:00:00'"});
  setTime("2026-06-03 00:00:00");
  opActivities().sync(message<MessageGetOperationInfoResponse>("info: [5]"));
  EXPECT_TRUE(opActivities().isRedPoint(5));
  // Checking all the marks again must not put this one out; opening the activity's menu does.
  opActivities().checkRedPointAll();
  EXPECT_TRUE(opActivities().isRedPoint(5));
  opActivities().doClickMainMenu(5);
  opActivities().sync(message<MessageGetOperationInfoResponse>("info: [5]"));
  EXPECT_FALSE(opActivities().isRedPoint(5)) << "a later list does not light it again";
  // The award period begins here, and the new list must not light the mark again for this activity
  // either.
  setTime("2026-06-19 00:00:00");
  opActivities().sync(message<MessageGetOperationInfoResponse>("info: [5]"));
  EXPECT_FALSE(opActivities().isRedPoint(5));
}

}  // namespace velmora::daily_tests
