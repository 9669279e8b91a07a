/*
 * Checks how strength and skill points grow with time in TimerMgr. Most tests set the time stamp
 * and call the tick by hand, so hours pass at once; one lets the stage's scheduler do it. Growth
 * shows in the player's record, the next due second, and the callbacks run.
 */
#include "Classes/app/TimerMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "lumo/util/TimeUtil.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;

class Timer : public test::AppFixture {
 protected:
  Timer() {
    player().setStrength(10);
    player().setStrengthLimit(20);
    timer().regCallFunc([this](TimerType) { ++announcements_; }, owner_);
  }
  // The time stamp is shared by the whole process, so it goes back to the real clock after the
  // invented seconds.
  ~Timer() override { lumo::TimeUtil::setTimeStamp(engine::Clock::nowSeconds()); }

  static TimerMgr& timer() { return *TimerMgr::getInstance(); }
  static void tickAt(uint64_t second) {
    lumo::TimeUtil::setTimeStamp(second);
    timer().scheduleFunc();
  }

  Handle<engine::Object> owner_ = engine::makeHandle<engine::Object>();
  int announcements_ = 0;
};

TEST_F(Timer, StrengthGrowsOnTheGridUpToItsLimit) {
  // The first tick only finds the next multiple of 300. At 1'001'105 the points 500, 800 and 1100
  // have passed, so 11 becomes 14. At the limit the next time turns to 0 one tick later.
  const struct {
    uint64_t second;
    uint32_t strength;
    uint64_t next;
  } ticks[] = {
      {1'000'050, 10, 1'000'200}, {1'000'200, 11, 1'000'500}, {1'001'105, 14, 1'001'400},
      {1'001'700, 16, 1'002'000},  // caught up on a grid point, which must not count again
      {1'001'701, 16, 1'002'000}, {1'009'000, 20, 1'009'200}, {1'009'001, 20, 0},
  };
  for (const auto& [second, strength, next] : ticks) {
    tickAt(second);
    EXPECT_EQ(player().getStrength(), strength) << second;
    EXPECT_EQ(timer().getNextAPTS(TimerType::Strength), next) << second;
  }
  // One call for each tick that brought growth, however many points it added.
  EXPECT_EQ(announcements_, 4);
}

TEST_F(Timer, SkillPointsGrowAtTheVipIntervalAndSilently) {
  player().setStrength(20);
  player().setSkillPoint(3);
  account().setRecoverTime(5000);
  addRows("Gameoption", "<r id='1' name='skillpointlimit' value='10'/>");
  tickAt(9000);
  EXPECT_EQ(player().getSkillPoint(), 3u) << "there is no VIP row yet";

  addRows("Vip", "<r level='0' skillpointrecover='600'/>");
  // Counted from the recover time, not from a grid: 5000 + 600 gives 5600, and by 7500 the points
  // at 6200, 6800 and 7400 add three.
  const struct {
    uint64_t second;
    uint32_t points;
    uint64_t next;
  } ticks[] = {{5100, 3, 5600}, {5600, 4, 6200}, {7500, 7, 8000}, {20000, 10, 8000}, {20001, 10, 0}};
  for (const auto& [second, points, next] : ticks) {
    tickAt(second);
    EXPECT_EQ(player().getSkillPoint(), points) << second;
    EXPECT_EQ(timer().getNextAPTS(TimerType::SkillPoint), next) << second;
  }
  EXPECT_EQ(announcements_, 0);
}

TEST_F(Timer, TicksOnlyWhileStartedAndNotPaused) {
  const auto gainOverFiveMinutes = [this] {
    const uint32_t before = player().getStrength();
    stage_.clock().advance(300);
    // Long enough for at least one tick of the running timer.
    stage_.wait(1.1f);
    return player().getStrength() - before;
  };
  tickAt(1'000'050);
  EXPECT_EQ(gainOverFiveMinutes(), 0u);
  timer().startTimer();
  timer().pauseTimer(true, false);
  timer().pauseTimer(false, true);
  EXPECT_EQ(gainOverFiveMinutes(), 0u);
  timer().pauseTimer(false, false);
  // All three spans of 300 seconds count, since paused time is caught up on.
  EXPECT_EQ(gainOverFiveMinutes(), 3u);
  timer().stopTimer();
  EXPECT_EQ(gainOverFiveMinutes(), 0u);
}

TEST_F(Timer, AnOwnerHasOneCallbackWhichMayEndTheService) {
  timer().regCallFunc([](TimerType) { ADD_FAILURE() << "a second callback of one owner"; }, owner_);
  // The service ends in the middle of its own round of callbacks: the owner after this one must
  // not be called, and no reference to owner_ may remain.
  timer().regCallFunc([](TimerType) { TimerMgr::destroy(); }, engine::makeHandle<engine::Object>());
  timer().regCallFunc([](TimerType) { ADD_FAILURE() << "called after the end"; }, engine::makeHandle<engine::Object>());
  tickAt(1'000'200);
  EXPECT_EQ(announcements_, 1);
  EXPECT_EQ(owner_->getReferenceCount(), 1);
}

}  // namespace
