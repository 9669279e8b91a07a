// The task screen with the veteran: claiming achievements, the day's quests and the prizes of the activity points.
#include <gtest/gtest.h>

#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/reward/CommonBoxGetPanel.h"
#include "Classes/view/daily/task/PrizePanel.h"
#include "Classes/view/daily/task/TaskItem.h"
#include "Classes/view/daily/task/TaskPanel.h"
#include "devkit/server/core/Numbering.h"
#include "quest.pb.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

// Runs the real task screen against a test server and compares what the widgets show with what the
// server and the client's own data hold. Each test enters the game, opens the panel, acts by taps
// or messages, and lets answers and animations finish before it checks. Saved progress is prepared
// before enterAs(), so the login already finds it. The helpers return null or false for what is
// not on screen, which lets tests use them both as checks and as conditions for waiting or
// scrolling.
class TaskJourney : public testing::Test, protected test::Journey {
 protected:
  /// The veteran, with these daily quests handed in today.
  void handedInToday(std::initializer_list<uint32_t> questIds) {
    // Creates the role itself, so a test calls this in place of createRole().
    server().createRole(kVeteran);
    const int today = server().player(kVeteran).day();
    server().edit(kVeteran, [&](test::SavedPlayer& saved) {
      // The counters are saved together with the server's current day, which marks them as today's
      // progress.
      saved.set_day(today);
      for (const uint32_t questId : questIds)
        (*saved.mutable_daily())[server::dailyKey(server::kQuestsHandedIn, questId)] = 1;
    });
  }

  TaskPanel* openTasks() {
    open(PanelType::Task);
    waitForAnswers();
    settle();
    // Null if the panel did not open or is of another type, so callers assert the result.
    return dynamic_cast<TaskPanel*>(views().getPanel(PanelType::Task));
  }

  void showDaily() {
    tapText("Daily");
    settle();
  }

  /// The row of that quest on screen.
  TaskItem* rowOf(uint32_t questId) {
    for (TaskItem* row : findEvery<TaskItem>()) {
      // A row may carry the quest's id and still be hidden, so both are checked.
      if (row->getQuestId() == questId && row->isVisible()) return row;
    }
    return nullptr;
  }

  /// Whether the widget under that root is visible.
  bool showsIn(std::string_view path, const engine::Node* root) {
    const lumo::Widget* widget = find(path, root);
    // A path that finds nothing gives false just like a hidden widget.
    return widget && widget->isVisible();
  }

  std::vector<uint32_t> achieved() {
    // Read from the server's record, so it proves the claim was accepted there and not just drawn
    // by the client.
    const auto list = server().player(kVeteran).quests().achieved();
    return {list.begin(), list.end()};
  }
};

TEST_F(TaskJourney, AClaimedAchievementGivesItsRewardAndMakesWayForTheNext) {
  server().createRole(kVeteran);
  enterAs();
  ASSERT_TRUE(openTasks());
  ASSERT_TRUE(quests().getPullList());
  shot("task/achievements");

  const TaskCfg* first = cfgRow<TaskCfg>(1001);
  // The later check for 1002 rests on this link in the config.
  ASSERT_TRUE(first && first->getPost_id() == 1002);
  TaskItem* row = rowOf(1001);
  ASSERT_TRUE(row) << "complete, so listed first";
  EXPECT_TRUE(showsIn("btn_get", row));
  EXPECT_FALSE(showsIn("btn_goto", row));
  EXPECT_EQ(text("info_num", row), "1/1");
  const uint32_t owned = bag().getItemNum(2001);

  tap(find("btn_get", row));
  // Counted before waiting for answers, so the tap itself must have sent exactly one request.
  EXPECT_EQ(server().countRequests(eMessageQuest_SubmitQuest_C), 1) << "the button hides at once";
  waitForAnswers();
  settle();
  EXPECT_TRUE(rules::contains(achieved(), 1001u));
  EXPECT_EQ(bag().getItemNum(2001), owned + 2);
  EXPECT_FALSE(quests().findTask(1001));
  ASSERT_TRUE(quests().findTask(1002)) << "the next of the series is given";
  EXPECT_TRUE(rowOf(1002));
  shot("task/claimed");
}

TEST_F(TaskJourney, AnUnfinishedTaskLeadsWhereItIsDoneAndTheScreenCloses) {
  server().createRole(kVeteran);
  enterAs();
  ASSERT_TRUE(openTasks());
  showDaily();
  shot("task/daily");
  EXPECT_TRUE(shows("box_activity"));
  EXPECT_EQ(text("open_activity"), "0");
  EXPECT_FALSE(shows("process_bar"));
  EXPECT_FALSE(shows("upgrade_40"));

  const auto rows = findEvery<TaskItem>();
  ASSERT_FALSE(rows.empty());
  TaskItem* first = rows.front();
  const TaskCfg* row = cfgRow<TaskCfg>(first->getQuestId());
  ASSERT_TRUE(row);
  // The goal comes from the config, so any quest may be listed first; a goal of 3 reads "0/3".
  EXPECT_EQ(text("info_num", first), "0/" + std::to_string(row->getGoal_num()));
  ASSERT_TRUE(showsIn("btn_goto", first));
  tap(find("btn_goto", first));
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::Task); }, 5));
}

TEST_F(TaskJourney, TheActivityPointsOpenTheirChestsOnce) {
  // Three quests make 3 x 20 = 60 points, which reaches the chests at 40 and 60 but not the one at
  // 80.
  handedInToday({101, 102, 103});  // 20 points each
  enterAs();
  ASSERT_TRUE(openTasks());
  showDaily();
  EXPECT_EQ(text("open_activity"), "60");
  EXPECT_TRUE(shows("process_bar"));
  EXPECT_TRUE(shows("upgrade_40"));
  EXPECT_TRUE(shows("upgrade_60"));
  EXPECT_FALSE(shows("upgrade_80"));
  shot("task/activity");
  // The quests handed in follow those in progress.
  for (int page = 0; page < 4 && !rowOf(101); ++page) swipe("grid_view", {0, 300});
  // The checks below search under this row, so it must be on screen by now.
  ASSERT_TRUE(rowOf(101));
  EXPECT_TRUE(showsIn("box_has", rowOf(101)));
  EXPECT_FALSE(showsIn("info_num", rowOf(101)));
  EXPECT_FALSE(showsIn("btn_get", rowOf(101)));

  // Not yet enough for the third.
  tap("prize3");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<PrizePanel>().empty(); }, 2));
  settle();
  EXPECT_EQ(text("label_tips"), "Earn 80 activity points today to open it.");
  EXPECT_FALSE(showsIn("btn_get", findEvery<PrizePanel>().front()));
  shot("task/chest_locked");
  tapText("Close");
  // The old popup must be gone, or the wait after the next tap would be met by it at once.
  ASSERT_TRUE(waitUntil([this] { return findEvery<PrizePanel>().empty(); }, 2));

  const auto prize = rules::readRewards(cfgRow<TaskValue_rewardCfg>(60)->getReward());
  // The amount held before the draw, since the veteran may already own some.
  const uint32_t owned = bag().getItemNum(prize.at(1).object);
  tap("prize2");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<PrizePanel>().empty(); }, 2));
  settle();
  shot("task/chest");
  tap(find("btn_get", findEvery<PrizePanel>().front()));
  waitForAnswers();
  ASSERT_TRUE(waitUntil([this] { return !findEvery<CommonBoxGetPanel>().empty(); }, 2)) << describe();
  EXPECT_EQ(bag().getItemNum(prize.at(1).object), owned + prize.at(1).count);
  // Not a count of draws: one chest has been drawn, the second, and the status is 2.
  EXPECT_EQ(quests().getDayStatus(), 2u);
  wait(1);
  EXPECT_TRUE(findEvery<PrizePanel>().empty()) << "the popup closed on the claim";
  shot("task/chest_drawn");
  tap("btn_ok");
  settle();
  EXPECT_FALSE(shows("prize2"));
  // Chests are drawn independently: taking the second swaps its picture and clears its mark, while
  // the first keeps its own.
  EXPECT_TRUE(shows("open_prize2"));
  EXPECT_FALSE(shows("upgrade_60"));
  EXPECT_TRUE(shows("upgrade_40")) << "still to be drawn";

  // The server keeps the draw: a second one is refused.
  SocketComm::getInstance()->send(eMessageQuest_DrawDailyRewards_C, true, 1U);
  // The index sent counts from zero, so 1 is the chest behind "prize2". The expected text is
  // looked up by error code and follows the config's wording.
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::quest::eErrorcodeQuest_HavebeenDrawed), 2));
}

TEST_F(TaskJourney, ListsLostToACutComeOnceTheConnectionIsBack) {
  enterAs();
  quests().setPullList(false);  // as when the lists have not come since the login
  // Holds the answer back so that the lists are still missing when the connection is cut.
  server().delayNext(eMessageQuest_GetQuestList_C, 20);
  open(PanelType::Task);
  // openTasks() is not used here because it would wait for the delayed answer.
  ASSERT_TRUE(waitForPanel(PanelType::Task));
  wait(0.5f);
  const int asked = server().countRequests(eMessageQuest_GetQuestList_C);
  // Both counts are taken before the cut; one more entry than this shows that the client has
  // logged in again.
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  EXPECT_GT(server().countRequests(eMessageQuest_GetQuestList_C), asked) << "asked for again";
  EXPECT_TRUE(waitUntil([this] { return !findEvery<TaskItem>().empty(); }, 10)) << describe();
}

}  // namespace
}  // namespace velmora
