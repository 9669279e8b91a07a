/*
 * Runs actions on a node of a test stage, moves the clock by hand and checks the node's state
 * along the way and at the end. An action's first tick takes no time, so a test spends that tick
 * first, and the seconds passed afterwards count from the action's beginning. Calls inside an
 * action append letters to a shared string, whose order shows which steps ran, how often and in
 * what order. The last test leaves the stage aside and samples the easing curves directly.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/action/Easing.h"
#include "engine/core/Director.h"
#include "engine/scene/Progress.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

// The stage is declared first, so it is set up before the node is created and torn down after the
// node's handle is released.
class ActionTest : public testing::Test {
 protected:
  ActionTest() { stage_.scene().addChild(node_); }

  static void pass(float seconds) { Director::getInstance().step(seconds); }
  /// Runs an action through its first tick, at which no time passes.
  void begin(Action* action) {
    // The tick goes to the whole stage, so actions started just before this one take their first
    // tick together with it and stay in time.
    node_->runAction(action);
    pass(0.01f);
  }
  Action* note(char mark) {
    return act::call([this, mark] { notes_ += mark; });
  }

  test::Stage stage_;
  Handle<Node> node_ = Node::create();
  std::string notes_;
};

TEST_F(ActionTest, MovesFollowTheirPathsAndEndExactly) {
  Vec2 asked;  // what the latest point is when the move begins, not when it is made
  // Every case starts at (10, 20). Half way, a single jump is at its top (20 + 50 = 70), while two
  // hops have just touched down (20). The Bezier curve has 3/8 of each control point and 1/8 of
  // the end: y = 20 + 3/8 * 80 + 3/8 * 80 = 80. The reversed ease retraces its path, so it has
  // covered 1 - 0.5 * 0.5 = 0.75 of the way: 10 - 75 = -65.
  const struct {
    Handle<Action> action;
    Vec2 halfWay;
    Vec2 end;
  } cases[] = {
      {act::moveTo(1, {30.3, 40.7}), {20.15, 30.35}, {30.3, 40.7}},
      {act::moveToLatest(1, [&asked] { return asked; }), {20.15, 30.35}, {30.3, 40.7}},
      {act::moveBy(1, {8, -4}), {14, 18}, {18, 16}},
      {act::jumpBy(1, {8, 0}, 50, 1), {14, 70}, {18, 20}},
      {act::jumpTo(1, {30, 20}, 50, 2), {20, 20}, {30, 20}},
      {act::bezierBy(1, {0, 80}, {40, 80}, {40, 0}), {30, 80}, {50, 20}},
      {act::bezierTo(1, {10, 100}, {50, 100}, {50, 20}), {30, 80}, {50, 20}},
      {act::bezierBy(1, {0, 80}, {40, 80}, {40, 0})->reverse(), {-10, 80}, {-30, 20}},
      {act::easeOut(act::moveBy(1, {100, 0}), 0.5f), {35, 20}, {110, 20}},
      {act::easeIn(act::moveBy(1, {100, 0}), 2)->reverse(), {-65, 20}, {-90, 20}},
  };
  // Set after the table is built: an action that read the point when it was made would head for
  // the default one.
  asked = {30.3, 40.7};
  for (const auto& [action, halfWay, end] : cases) {
    node_->setPosition(10, 20);
    begin(action);
    pass(0.5f);
    EXPECT_LT(node_->getPosition().distance(halfWay), 0.001f) << halfWay.x;
    // This passes the end by 0.2 s. The end has to be hit exactly, without the tolerance allowed
    // half way, and the overshoot must not carry the node further.
    pass(0.7f);
    EXPECT_EQ(node_->getPosition(), end) << halfWay.x;
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTest, MovesOnOneNodeAddUp) {
  node_->runAction(act::moveBy(1, {100, 0}));
  begin(act::moveBy(0.5f, {10, 40}));
  stage_.wait(1.1f);
  // The moves add their own changes to wherever the node is: 100 + 10 across and 40 up. If each
  // set the position from its own start, the longer move would wipe out the shorter.
  EXPECT_LT(node_->getPosition().distance({110, 40}), 0.001f);
}

TEST_F(ActionTest, ChangesStartFromWhatTheNodeHas) {
  node_->setRotation(350);
  node_->setOpacity(100);
  node_->setScale(2, -4);
  // Half way, the turn from 350 to 10 has gone the short way through 360, the opacity is (100 +
  // 255) / 2 = 177.5, rounded to 178, and red is (255 + 55) / 2 = 155. The scaling takes half the
  // time, so it is complete and has kept its negative sign.
  begin(act::spawn(act::rotateTo(1, 10), act::fadeIn(1), act::scaleBy(0.5f, 2), act::tintTo(1, {55, 255, 255})));
  pass(0.5f);
  EXPECT_FLOAT_EQ(std::remainder(node_->getRotation(), 360.f), 0);
  EXPECT_EQ(node_->getOpacity(), 178);
  EXPECT_EQ(node_->getColor(), Color(155, 255, 255));
  EXPECT_EQ(Vec2(node_->getScaleX(), node_->getScaleY()), Vec2(4, -8));
  pass(0.5f);
  // The end is the angle that was asked for, not 370, which looks the same.
  EXPECT_EQ(node_->getRotation(), 10);
}

TEST_F(ActionTest, ProgressIsReadableOnTheWay) {
  Progress* bar = Progress::create(nullptr);
  node_->addChild(bar);
  bar->runAction(act::sequence(act::progressFromTo(1, 20, 60), act::progressTo(1, 0)));
  // The first tick, which begin() spends for the shared node.
  pass(0);
  pass(0.5f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
  // Half a second finishes the climb to 60, and the other half takes the second step half way from
  // there to 0.
  pass(1);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 30);
}

TEST_F(ActionTest, ALongFrameRunsEveryStepItCrosses) {
  // The null is passed over without ending the list, the negative delay takes no time, and zero
  // repeats call nothing. Every later step must still run within the one long frame.
  begin(act::sequence(note('a'), act::repeat(act::sequence(act::moveBy(0.1f, {1, 0}), note('b')), 3), nullptr,
                      act::delay(-1), act::repeat(note('c'), 2), act::repeat(note('x'), 0), act::hide()));
  EXPECT_EQ(notes_, "a");
  pass(5);
  EXPECT_EQ(notes_, "abbbcc");
  EXPECT_EQ(node_->getPositionX(), 3);
  EXPECT_FALSE(node_->isVisible());
}

TEST_F(ActionTest, ACountedTickCallsAtOnceThenOnceABeatAndAJumpInPlaceLandsWhereItRose) {
  // As a countdown runs: the first call shows the full count, then one a second, exactly as many as asked.
  begin(act::sequence(act::repeat(act::sequence(note('t'), act::delay(1)), 3), note('e')));
  EXPECT_EQ(notes_, "t");
  pass(1);
  EXPECT_EQ(notes_, "tt");
  pass(1);
  EXPECT_EQ(notes_, "ttt");
  // A little more than a second, so that rounding can't leave the clock just short of the end at 3
  // s.
  pass(1.01f);
  EXPECT_EQ(notes_, "ttte");
  pass(5);
  EXPECT_EQ(notes_, "ttte");

  node_->setPosition(10, 20);
  begin(act::jumpBy(2, {0, 0}, 15, 4));
  pass(0.25f);  // the top of the first of four hops
  EXPECT_NEAR(node_->getPositionY(), 35, 0.01f);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
  pass(2);
  EXPECT_EQ(node_->getPosition(), Vec2(10, 20));
}

TEST_F(ActionTest, AnEndlessLoopKeepsTimeAfterItsIntroduction) {
  begin(act::sequence(act::delay(1), note('i'),
                      act::repeatForever(act::sequence(act::moveBy(0.25f, {4, 0}), note('l')))));
  // After the delay 0.625 s are left: two full rounds of 0.25 s and half of a third, so 4 + 4 + 2
  // = 10. The time beyond the introduction must carry over into the loop.
  pass(1.625f);
  EXPECT_EQ(notes_, "ill");
  EXPECT_FLOAT_EQ(node_->getPositionX(), 10);

  node_->stopAllActions();
  notes_.clear();
  // This loop takes no time at all. It runs once a tick, since repeating until the time was used
  // up would never return.
  begin(act::repeatForever(note('f')));
  pass(1);
  EXPECT_EQ(notes_, "ff");
}

TEST_F(ActionTest, AnOvershootAroundASequenceFiresItsCallsOnceAndOnTime) {
  // The curve dips below 0 near its start and rises above 1 near its end, so the sequence is
  // driven backwards for a while and beyond its length.
  begin(act::backInOut(
      act::sequence(note('a'), act::moveBy(0.5f, {50, 0}), note('b'), act::moveBy(0.5f, {50, 0}), note('c'))));
  pass(0.2f);
  EXPECT_LT(node_->getPositionX(), 0);
  pass(0.6f);
  EXPECT_GT(node_->getPositionX(), 100);
  // The position is already past 100, yet the last call waits for the true end.
  EXPECT_EQ(notes_, "ab");
  pass(0.3f);
  EXPECT_EQ(notes_, "abc");
  EXPECT_EQ(node_->getPositionX(), 100);
}

TEST_F(ActionTest, AStepThatEndsTheRunIsTheLast) {
  const std::function<void(Node*)> endings[] = {&Node::stopAllActions, &Node::removeFromParent};
  for (const auto& ending : endings) {
    Node* node = Node::create();  // only its parent holds it
    // Removal from the parent may destroy the node in the middle of its own step, so the test
    // doesn't touch it once time has passed.
    node_->addChild(node);
    // Both branches are due at the same moment, so the ending has to silence its own sequence, its
    // neighbour and the loop and ease around them.
    node->runAction(act::repeatForever(act::sineIn(act::spawn(
        act::sequence(act::delay(0.1f), act::call(ending), note('x')), act::sequence(act::delay(0.1f), note('y'))))));
    pass(0);
    pass(1);
    pass(1);
    EXPECT_EQ(notes_, "");
  }
}

TEST_F(ActionTest, AStepMayRestartItsOwnSequence) {
  Action* whole = nullptr;
  const auto again = [&] {
    // The first run has noted one letter here, so it starts over and never reaches its z. The
    // second run has made it two and goes on to the end, which gives "aaz".
    if (notes_.size() < 2) node_->runAction(whole);
  };
  whole = act::sequence(act::delay(0.1f), note('a'), act::call(again), note('z'));
  begin(whole);
  stage_.wait(1);
  EXPECT_EQ(notes_, "aaz");
}

TEST_F(ActionTest, EachNodeKeepsItsOwnActionsInTheOrderTheyStarted) {
  Node* other = Node::create();
  stage_.scene().addChild(other);
  // Every action sounds its letter once in 0.1 s, so one pass of that length spells out the order
  // of the running actions.
  const auto tagged = [this](char mark, int tag) {
    Action* action = act::repeatForever(act::sequence(act::delay(0.1f), note(mark)));
    action->setTag(tag);
    return action;
  };
  Action* first = tagged('a', 1);
  node_->runAction(first);
  other->runAction(tagged('b', 1));
  node_->runAction(tagged('c', 1));
  other->runAction(tagged('d', 2));
  node_->runAction(tagged('e', 2));
  pass(0);
  pass(0.1f);
  // The order is that of starting across both nodes, not one node after the other.
  EXPECT_EQ(notes_, "abcde");

  // The oldest of a tag is found; one started again goes last; stopping one node's actions leaves the other's.
  EXPECT_EQ(node_->getActionByTag(1), first);
  node_->runAction(first);
  EXPECT_EQ(node_->getActionByTag(1)->getTag(), 1);
  EXPECT_NE(node_->getActionByTag(1), first);
  notes_.clear();
  pass(0);
  pass(0.1f);
  // The restarted action moved to the end and sounds once, so it isn't running twice.
  EXPECT_EQ(notes_, "bcdea");
  other->stopAllActions();
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(other->getActionByTag(2), nullptr);
  node_->stopActionByTag(2);
  notes_.clear();
  pass(0.1f);
  EXPECT_EQ(notes_, "ca");
  EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionTest, ClonesAndReversesRunApartFromTheOriginal) {
  const Handle<Action> action = act::sequence(act::spawn(act::moveBy(1, {10, 0}), act::rotateBy(0.5f, 90)), note('a'));
  Node* other = Node::create();
  stage_.scene().addChild(other);
  other->runAction(action->clone());
  // The original plays for a second, then its reverse begins with the call. That makes three
  // letters with the clone's.
  begin(act::sequence(action, action->reverse()));
  pass(1.5f);
  EXPECT_EQ(other->getPositionX(), 10);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 5);
  EXPECT_FLOAT_EQ(node_->getRotation(), 90);  // the shorter part is undone last
  EXPECT_EQ(notes_, "aaa");
  // A move to a fixed point has no reverse, and so neither has a sequence that contains one.
  EXPECT_EQ(act::sequence(act::delay(1), act::moveTo(1, {}))->reverse(), nullptr);
}

TEST(EasingTest, CurvesRunFromZeroToOneWithoutJumps) {
  for (const auto curve : {ease::sineIn, ease::sineOut, ease::sineInOut, ease::backIn, ease::backOut, ease::backInOut,
                           ease::bounceIn, ease::bounceOut}) {
    EXPECT_NEAR(curve(0), 0, 1e-6);
    EXPECT_NEAR(curve(1), 1, 1e-6);
    // A step of 0.001 may change the value by at most 0.01, so a gap where two pieces of a curve
    // meet would show.
    for (float t = 0; t < 0.999f; t += 0.001f) ASSERT_NEAR(curve(t), curve(t + 0.001f), 0.01f) << t;
  }
}

}  // namespace
}  // namespace engine
