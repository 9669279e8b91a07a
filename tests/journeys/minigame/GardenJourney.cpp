// The veteran, on the third day of the role, works through the garden by touches: a task's reward, a day that has
// not come, the boxes on the bar, and the notices of tasks that move on meanwhile.
#include <gtest/gtest.h>

#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/minigame/garden/GardenCells.h"
#include "operation.pb.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

using Property = PropertyTypeEnum;
namespace operation = msg::operation;

constexpr int64_t kDay = 24 * 60 * 60;
/// Day 1's first task: reach level 5, for 20 diamonds.
constexpr int kReachLevel5 = 101;
constexpr uint32_t kReachLevel5Diamonds = 20;
/// Day 1's last task, which a notice finishes: upgrade skills 5 times.
constexpr int kUpgradeSkills5 = 104;

class GardenJourney : public testing::Test, protected test::Journey {
 protected:
  /// Before entering: the role was made two days ago.
  void onThirdDay(const std::function<void(test::SavedPlayer&)>& more = {}) {
    server().createRole(kVeteran);
    const int64_t created = server().clock() - 2 * kDay;
    server().edit(kVeteran, [&](test::SavedPlayer& saved) {
      saved.set_created(created);
      if (more) more(saved);
    });
    enterAs();
  }

  void openGarden() {
    tap("btn_garden");
    waitForAnswers();
    ASSERT_TRUE(waitFor("gv_item"));
    settle();
  }

  std::string points() {
    return formatText("%d/%d", operations().getGardenTaskCollectedNum(), cfgRows<CheckinGardenCfg>().size());
  }

  /// The cell of the task on screen with that description.
  GardenItemCell* taskCell(const std::string& description) {
    for (GardenItemCell* cell : findEvery<GardenItemCell>()) {
      if (text("text_desc", cell) == description) return cell;
    }
    ADD_FAILURE() << "no task reads " << description;
    return nullptr;
  }

  uint32_t diamonds() {
    const uint32_t amount = server().balance(kVeteran, Property::Money);
    EXPECT_EQ(player().getProperty(Property::Money), amount);
    return amount;
  }
};

TEST_F(GardenJourney, AFinishedTaskPaysOnceAndAFutureDayStaysShut) {
  onThirdDay();
  openGarden();
  EXPECT_EQ(operations().getCreateDay(), 3U);
  EXPECT_EQ(text("label_reward_target"), points());
  shot("garden/tasks");

  GardenItemCell* level = taskCell(cfgRow<CheckinGardenCfg>(kReachLevel5)->getDescription());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(text("text_target_num", level), "5/5") << "progress beyond the goal shows the goal";
  EXPECT_EQ(text("btn_receive", level), "Claim");
  const uint32_t before = diamonds();
  tap(find("btn_receive", level));
  waitForAnswers();
  settle();
  EXPECT_EQ(diamonds(), before + kReachLevel5Diamonds);
  EXPECT_EQ(operations().getGardenItem(kReachLevel5)->state, 1U);
  level = taskCell(cfgRow<CheckinGardenCfg>(kReachLevel5)->getDescription());
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(shows("img_received")) << "the claimed task shows its stamp";
  EXPECT_EQ(find("btn_receive", level), nullptr);
  EXPECT_EQ(text("label_reward_target"), points()) << "a claimed task still counts";

  // Day 5 is two days off.
  const auto days = findEvery<GardenMainMenuCell>();
  ASSERT_EQ(days.size(), 7U);
  tap(days[4]);
  EXPECT_TRUE(waitForText("Day 5 has not come yet."));
  EXPECT_EQ(operations().getGardenMainMenuIndex(), 0);
  tap(days[2]);
  settle();
  EXPECT_EQ(operations().getGardenMainMenuIndex(), 2);
  shot("garden/day3");
}

TEST_F(GardenJourney, BoxesOfferWhatTheirPointsAllow) {
  onThirdDay();
  openGarden();
  const uint32_t collected = static_cast<uint32_t>(operations().getGardenTaskCollectedNum());
  ASSERT_GE(collected, 7U) << "the veteran has done most of the first days";

  // Out of reach: the hint and a way back.
  tap("btn_box_28");
  ASSERT_TRUE(waitFor("btn_operation"));
  wait(0.5f);  // the popup settles
  EXPECT_EQ(text("label_get_tips"), "Collect 28 points to open this box.");
  EXPECT_EQ(text("btn_operation"), "Close");
  tap("btn_operation");
  settle();
  EXPECT_FALSE(shows("btn_operation"));

  // Within reach: it is claimed once, and then shows as taken.
  const uint32_t before = diamonds();
  tap("btn_box_7");
  ASSERT_TRUE(waitFor("btn_operation"));
  wait(0.5f);  // the popup settles
  EXPECT_FALSE(shows("label_get_tips"));
  EXPECT_EQ(text("btn_operation"), "Claim");
  shot("garden/box");
  tap("btn_operation");
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_ok"));
  settle();
  EXPECT_EQ(diamonds(), before + 100);
  EXPECT_TRUE(operations().isGardenBoxReceived(1));
  tap("btn_ok");
  settle();
  EXPECT_FALSE(shows("box_reward_effect_7")) << "a taken box has no glow";

  tap("btn_box_7");
  ASSERT_TRUE(waitFor("btn_operation"));
  wait(0.5f);  // the popup settles
  EXPECT_TRUE(shows("box_collected"));
  EXPECT_EQ(text("btn_operation"), "Close");
  server().forgetRequests();
  tap("btn_operation");
  settle();
  EXPECT_EQ(server().countRequests(eMessageOperation_GetGardenReward_C), 0);
}

TEST_F(GardenJourney, NoticesInABurstRefreshOnceAfterTheLast) {
  onThirdDay([](test::SavedPlayer& saved) {
    for (auto& hero : *saved.mutable_heroes()) {
      for (auto& skill : *hero.mutable_skills()) skill.set_level(1);
    }
  });
  openGarden();
  const std::string before = text("label_reward_target");
  const auto notice = [this](uint32_t count) {
    operation::MessageNotifyGardenItemInfo pushed;
    pushed.mutable_item()->set_id(kUpgradeSkills5);
    pushed.mutable_item()->set_count(count);
    pushed.mutable_item()->set_state(0);
    server().push(pushed);
    step(1);
  };
  notice(2);
  step(19);
  notice(4);
  step(19);
  notice(5);
  step(39);
  EXPECT_EQ(text("label_reward_target"), before) << "still waiting for the burst to end";
  step(8);
  EXPECT_EQ(text("label_reward_target"), points());
  EXPECT_NE(text("label_reward_target"), before);
}

}  // namespace
}  // namespace velmora
