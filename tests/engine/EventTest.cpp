/*
 * Feeds touches and custom events to the engine's dispatcher and checks who hears them and in what
 * order. The listeners append letters and signs to one shared string, so an expected value such as
 * "ab>b." reads as the exact sequence of calls. Taking the string also empties it, so a check sees
 * only what came since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

class EventTest : public testing::Test {
 protected:
  Node* nodeIn(Node& parent, int z = 0) {
    Node* node = Node::create();
    parent.addChild(node, z);
    return node;
  }

  /// Notes its letter when a touch begins, and the letter with a sign for each later phase.
  TouchListener* listen(char letter, auto nodeOrPriority, bool claims = true) {
    auto* listener = TouchListener::create();
    // The return value is the claim: a listener that returns false hears no later phase of that
    // touch.
    listener->onBegan = [=, this](Touch*, Event*) { return heard_ += letter, claims; };
    listener->onMoved = [=, this](Touch*, Event*) { heard_ += {letter, '>'}; };
    listener->onEnded = [=, this](Touch*, Event*) { heard_ += {letter, '.'}; };
    listener->onCancelled = [=, this](Touch*, Event*) { heard_ += {letter, '!'}; };
    events_.addListener(listener, nodeOrPriority);
    return listener;
  }

  std::string takeHeard() { return std::exchange(heard_, {}); }
  std::string tap() {
    stage_.tap(Vec2(5, 5));
    return takeHeard();
  }

  std::string heard_;
  test::Stage stage_;
  Scene& scene_ = stage_.scene();
  EventDispatcher& events_ = Director::getInstance().getEventDispatcher();
};

TEST_F(EventTest, TouchesGoFromTheFrontOfThePictureToItsBack) {
  Node* panel = nodeIn(scene_);
  Node* behind = nodeIn(*panel, -1);
  Node* hidden = nodeIn(*panel);
  Node* top = nodeIn(scene_);
  hidden->setVisible(false);
  listen('z', 1, false);
  listen('h', hidden, false);
  listen('b', behind, false);
  listen('t', top, false);
  listen('p', panel, false);
  listen('a', -1, false);
  listen('x', Node::create(), false);
  // Negative priorities come first, then nodes from front to back, then positive ones. Being
  // invisible does not silence h, while x, whose node is in no scene, hears nothing.
  EXPECT_EQ(tap(), "athpbz");

  top->setLocalZOrder(-1);
  EXPECT_EQ(tap(), "ahpbtz");
  behind->setGlobalZOrder(1);
  // Pausing the panel silences p but not its child h.
  panel->pause();
  EXPECT_EQ(tap(), "abhtz");
}

TEST_F(EventTest, OnlyAClaimSwallowsAndEveryClaimantHearsTheRest) {
  listen('d', nodeIn(scene_));
  TouchListener* swallower = listen('c', nodeIn(scene_));
  swallower->setSwallowTouches(true);
  listen('b', nodeIn(scene_));
  listen('a', nodeIn(scene_), false)->setSwallowTouches(true);
  events_.touchBegan({});
  events_.touchMoved({1, 1});
  // A second begin with no end in between first cancels the open gesture, which gives b!c! before
  // the new abc.
  events_.touchBegan({});
  events_.touchEnded({});
  events_.touchEnded({});
  EXPECT_EQ(takeHeard(),
            "abc"
            "b>c>"
            "b!c!"
            "abc"
            "b.c.");

  swallower->setSwallowTouches(false);
  EXPECT_EQ(tap(), "abcdb.c.d.");
}

TEST_F(EventTest, EachFingerKeepsOneTouchForItsWholeGesture) {
  TouchListener* listener = listen('a', &scene_);
  std::vector<Handle<Touch>> touches;
  listener->onBegan = [&](Touch* touch, Event*) { return touches.emplace_back(touch), true; };
  events_.touchBegan({10, 10}, 0);
  events_.touchBegan({50, 50}, 1);
  events_.touchMoved({12, 10}, 0);
  events_.touchMoved({17, 11}, 0);

  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0]->getStartLocation(), Vec2(10, 10));
  // The delta runs from the previous move, not from the start: 17 - 12 and 11 - 10.
  EXPECT_EQ(touches[0]->getDelta(), Vec2(5, 1));
  EXPECT_EQ(touches[1]->getLocation(), Vec2(50, 50));
}

TEST_F(EventTest, AListenerThatGoesWhileClaimingStillSwallowsButHearsNoMore) {
  listen('b', nodeIn(scene_));
  TouchListener* closer = listen('a', nodeIn(scene_));
  closer->setSwallowTouches(true);
  closer->onBegan = [this, closer, word = std::string("long enough for the heap")](Touch*, Event* event) {
    // Clearing the function while it runs and then using the captured word works only if the
    // dispatcher keeps the closure alive until it returns.
    closer->onBegan = nullptr;
    event->getCurrentTarget()->removeFromParent();
    listen('n', nodeIn(scene_));
    heard_ += word;
    return true;
  };
  stage_.step();
  // The claim still swallows the touch, so b is silent; n, added during the dispatch, has to wait
  // for the next tap.
  EXPECT_EQ(tap(), "long enough for the heap");
  EXPECT_EQ(tap(), "nbn.b.");
}

TEST_F(EventTest, CustomEventsKeepTheirOrderThroughNestingAndChanges) {
  const auto note = [this](char letter) { return [=, this](CustomEvent*) { heard_ += letter; }; };
  CustomListener* last = events_.addCustomListener("news", note('z'), 9);
  events_.addCustomListener("news", note('b'));
  events_.addCustomListener("news", [&](CustomEvent* event) {
    heard_ += 'c';
    // Only the outer dispatch passes this as user data, so the nested one stops here instead of
    // recursing without end.
    if (event->getUserData() != this) return;
    events_.addCustomListener("news", note('n'), 5);
    events_.removeListener(last);
    heard_ += '(';
    events_.dispatchCustomEvent("news");
    heard_ += ')';
  });
  events_.addCustomListener("news", note('d'));
  Node* parent = nodeIn(scene_);
  events_.addCustomListener("news", parent, note('p'));
  events_.addCustomListener("news", nodeIn(*parent), note('a'));
  events_.addCustomListener("other", note('o'));
  // Takes away p but not the listener on the child node, so a is still heard below.
  events_.removeListenersOf(parent);

  events_.dispatchCustomEvent("news", this);
  // The nested round in brackets already has n and no longer has z. The outer round then ends with
  // d, leaving out n, which joined while it ran.
  EXPECT_EQ(takeHeard(), "abc(abcdn)d");
  events_.removeCustomListeners("news");
  events_.dispatchCustomEvent("news");
  events_.dispatchCustomEvent("other");
  EXPECT_EQ(takeHeard(), "o");
}

}  // namespace
}  // namespace engine
