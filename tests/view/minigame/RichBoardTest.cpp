// The parts of the dice board that need no server: the walker's track round a floor, and a turn whose steps replace
// themselves while they run.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Classes/view/minigame/rich/RichFSM.h"
#include "Classes/view/minigame/rich/RichMapLayer.h"
#include "engine/base/Handle.h"

namespace velmora {
namespace {

TEST(RichWalker, AWalkGoesRoundTheFloorEitherWay) {
  struct Case {
    uint32_t from, to;
    int step;
    std::deque<uint32_t> track;
  };
  const std::vector<Case> cases = {
      {20, 3, 4, {20, 21, 22, 23, 24, 1, 2, 3}},
      {20, 3, -4, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}},
      {3, 22, -5, {3, 2, 1, 24, 23, 22}},
      {5, 9, 0, {5, 6, 7, 8, 9}},
      {5, 5, 3, {5}},
  };
  for (const Case& walk : cases) {
    EXPECT_EQ(RichPlayer::trackBetween(walk.from, walk.to, walk.step, 24), walk.track)
        << walk.from << " to " << walk.to << " by " << walk.step;
  }
  EXPECT_TRUE(RichPlayer::trackBetween(1, 2, 1, 0).empty()) << "a floor without cells";
}

/// A step that hands over to the next one from inside its own `execute`, and says so when it goes.
struct Relay : RichState {
  Relay(RichFSM* fsm, int left, std::string* log) : fsm(fsm), left(left), log(log) {}
  ~Relay() override { *log += "~" + std::to_string(left); }
  void execute(RichPanel*) override {
    *log += "run" + std::to_string(left);
    if (left > 0) fsm->change<Relay>(fsm, left - 1, log);  // deletes this step before it returns
  }
  RichFSM* fsm;
  int left;
  std::string* log;
};

TEST(RichTurn, AStepThatReplacesItselfIsGoneAndTheLastOneStays) {
  std::string log;
  const engine::Handle<RichFSM> fsm = RichFSM::create(nullptr);
  fsm->changeState(std::make_unique<Relay>(fsm.get(), 2, &log));
  EXPECT_EQ(log, "run2~2run1~1run0") << "each step goes as the next one takes over, before it runs";
  ASSERT_NE(fsm->current(), nullptr);
  log.clear();
  fsm->changeState(nullptr);
  EXPECT_EQ(log, "~0");
}

}  // namespace
}  // namespace velmora
