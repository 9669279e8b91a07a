/*
 * Drives the scheduler and the director by hand, one frame at a time, and compares which callbacks
 * ran, in which frame and with how many seconds. The Scheduler tests pass frame lengths straight
 * to update(), or drain posted functions with runPosted(). The Director tests make a test::Stage
 * before they touch the director, which is a singleton, then advance the stage's clock or step it.
 * The last two cover the scale between pixels and world points.
 */
#include "engine/core/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

// A repeat counts the calls after the first, so 2 gives three calls and 0 gives one. A delay
// stands in for the first interval: 0.5 and then 0.2 gives frames 5 and 7. Due times do not drift
// with the frame length: an interval of 0.25 is due at 0.25, 0.5, 0.75 and 1.0, which frames of
// 0.1 reach at 3, 5, 8 and 10. An interval shorter than a frame still gives one call a frame.
TEST(Scheduler, CallsAtTheRightFrames) {
  const struct {
    Timing timing;
    std::vector<int> frames;
  } cases[] = {
      {{.repeat = 2}, {1, 2, 3}},
      {{.interval = 0.01f, .repeat = 2}, {1, 2, 3}},
      {{.interval = 0.3f}, {3, 6, 9}},
      {{.interval = 0.25f}, {3, 5, 8, 10}},
      {{.interval = 0.2f, .repeat = 1, .delay = 0.5f}, {5, 7}},
      {{.repeat = 0}, {1}},
      {{.repeat = 0, .delay = 0.7f}, {7}},
      {{.paused = true}, {}},
  };
  for (const auto& test : cases) {
    Scheduler scheduler;
    std::vector<int> frames;
    int frame = 0;
    scheduler.schedule(&frames, "key", test.timing, [&](float) { frames.push_back(frame); });
    while (++frame <= 10) scheduler.update(0.1f);
    EXPECT_EQ(frames, test.frames);
  }
}

// The callback gets the seconds since its last call, not its interval. After 5.5 seconds the next
// call is due at 6, so two frames of 0.25 reach it and it gets 0.5; the last frame, at 6.25, calls
// nothing.
TEST(Scheduler, ALongFrameGivesOneCallAndNoBurst) {
  Scheduler scheduler;
  std::vector<float> calls;
  scheduler.schedule(&calls, "key", 1, [&](float seconds) { calls.push_back(seconds); });
  for (const float seconds : {5.5f, 0.25f, 0.25f, 0.25f}) scheduler.update(seconds);
  EXPECT_THAT(calls, ElementsAre(5.5f, 0.5f));
}

// In a frame the updates run first, by ascending priority, then the keyed entries. Frame 1 runs
// "once" and "tick"; "tick" removes "victim" before its turn. Frame 2 runs the rearmed "once". In
// frame 3 the replaced "tick" has waited its 2 seconds and removes all that the owner has, "late"
// included, so frame 4 leaves only the bar of the other owner.
TEST(Scheduler, CallbacksMayRearmReplaceAndRemove) {
  Scheduler scheduler;
  std::string calls;
  const void* owner = &calls;
  scheduler.scheduleOnce(owner, "once", 0, [&](float) {
    EXPECT_FALSE(scheduler.isScheduled(owner, "once"));
    scheduler.scheduleOnce(owner, "once", 0, [&](float) { calls += "rearmed "; });
  });
  // The word is read after the entry that holds this lambda was replaced, so the scheduler must
  // keep the running function alive until it returns. A string on the heap makes an early release
  // show.
  scheduler.schedule(owner, "tick", 0, [&, word = std::string("long enough for the heap ")](float) {
    scheduler.schedule(owner, "tick", 2, [&](float) { scheduler.unscheduleAll(owner); });
    scheduler.unschedule(owner, "victim");
    calls += word;
  });
  scheduler.schedule(owner, "victim", 0, [&](float) { calls += "victim "; });
  scheduler.scheduleUpdate(owner, 5, [&](float) { calls += "late "; });
  scheduler.scheduleUpdate(&scheduler, -5, [&](float) { calls += "| "; });
  scheduler.unschedule(owner, "unknown");

  for (int frame = 0; frame < 4; ++frame) scheduler.update(1);
  EXPECT_EQ(calls, "| late long enough for the heap | late rearmed | late | ");
}

// Whichever entry runs first drops the last handle. The scheduler itself keeps the object alive
// during that call; afterwards the object is gone, and the other entry is not called.
TEST(Scheduler, AnObjectOutlivesItsCallbackAndItsEntriesLapseWithIt) {
  Scheduler scheduler;
  auto owner = makeHandle<Object>();
  const WeakHandle<Object> weak = owner;
  int calls = 0;
  for (const char* key : {"first", "second"}) {
    scheduler.schedule(owner.get(), key, 0, [&](float) {
      ++calls;
      owner = nullptr;
      EXPECT_TRUE(weak);
    });
  }
  scheduler.update(1);
  scheduler.update(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(weak);
}

TEST(Scheduler, PostedFunctionsKeepTheirOrderAndThoseTheyPostWait) {
  Scheduler scheduler;
  constexpr int kCount = 1000;
  int next = 0;
  // Only the posting runs on this thread. The functions run inside runPosted() on the test's
  // thread, so next needs no lock.
  std::jthread poster([&] {
    for (int index = 0; index < kCount; ++index) scheduler.post([&, index] { EXPECT_EQ(next++, index); });
  });
  while (next < kCount) scheduler.runPosted();

  // The inner function is posted while runPosted() is at work and must wait for the following
  // call, or functions that post themselves again would keep one call from ending.
  scheduler.post([&] { scheduler.post([&] { next = -1; }); });
  scheduler.runPosted();
  EXPECT_EQ(next, kCount);
  scheduler.runPosted();
  EXPECT_EQ(next, -1);
}

TEST(Director, ScalesPausesAndStopsTime) {
  test::Stage stage;
  Director& director = Director::getInstance();
  std::vector<float> calls;
  stage.scene().schedule("watch", 0, [&](float seconds) { calls.push_back(seconds); });
  const auto runFrameAfter = [&](double seconds) {
    stage.clock().advance(seconds);
    director.runFrame();
  };

  // The first frame after a start of the loop passes 0 seconds, however long the clock ran, so the
  // 9 seconds and later the 61 are not caught up. Paused and stopped frames call nothing. The
  // scale reaches the callbacks (0.1 becomes 0.2) but not getDeltaTime().
  director.setTimeScale(2);
  runFrameAfter(9);
  runFrameAfter(0.1);
  EXPECT_FLOAT_EQ(director.getDeltaTime(), 0.1f);
  director.pause();
  runFrameAfter(1);
  director.resume();
  director.stopLoop();
  runFrameAfter(60);
  director.startLoop();
  runFrameAfter(1);
  runFrameAfter(0.2);
  EXPECT_THAT(calls, ElementsAre(0, FloatEq(0.2f), 0, FloatEq(0.4f)));
}

TEST(Director, WhatAnActionSchedulesWaitsForTheNextFrame) {
  test::Stage stage;
  Scene& scene = stage.scene();
  bool called = false;
  scene.runAction(act::call([&] { scene.scheduleOnce("next", 0, [&](float) { called = true; }); }));
  stage.step();
  EXPECT_FALSE(called);
  stage.step();
  EXPECT_TRUE(called);
}

TEST(Director, TheDesignSizeFitsInsideTheFrameCentred) {
  test::Stage stage({2048, 1536});
  Director& director = Director::getInstance();
  EXPECT_EQ(director.getWinSize(), Size(2048, 1536));
  // Too wide for the frame: all of it shows, with the world beyond it above and below.
  director.setDesignSize({1280, 768});
  // The scale is the smaller of 2048 / 1280 = 1.6 and 1536 / 768 = 2. The frame is then 1536 / 1.6
  // = 960 points high, 192 more than the design, with 96 on either side.
  EXPECT_EQ(director.getWinSize(), Size(1280, 768));
  EXPECT_FLOAT_EQ(director.getPixelsPerPoint(), 1.6f);
  EXPECT_EQ(director.getVisibleRect(), Rect(0, -96, 1280, 960));
  // Pixels count down from the top, world points up: 160 / 1.6 = 100 points below the top at 864
  // is 764.
  EXPECT_EQ(director.pixelToWorld({32, 160}), Vec2(20, 764));
  EXPECT_EQ(director.worldToPixel({20, 764}), Vec2(32, 160));
  // Too tall: the sides show more.
  director.setDesignSize({512, 768});
  EXPECT_EQ(director.getVisibleRect(), Rect(-256, 0, 1024, 768));

  // A point snaps to the world point of its nearest pixel corner, number for number, at any scale.
  for (const Size design : {Size(1280, 768), Size(512, 768), Size(1136, 640)}) {
    director.setDesignSize(design);
    for (const Vec2 point : {Vec2(20.3f, 764.71f), Vec2(-3.49f, 0.5f), Vec2(100.25f, -12.8f)}) {
      const Vec2 pixel = director.worldToPixel(point);
      // At the scale 1.6, x = 20.3 is pixel 32.48, which rounds to 32 and goes back to 20.
      EXPECT_EQ(director.snapToPixel(point), director.pixelToWorld({std::round(pixel.x), std::round(pixel.y)}))
          << point.x << ", " << point.y << " in " << design.width << " x " << design.height;
    }
  }
}

TEST(Director, AFrameWithoutWidthOrHeightKeepsTheDesignAndAFiniteWorld) {
  test::Stage stage({1136, 640});
  Director& director = Director::getInstance();
  director.setDesignSize({1136, 640});
  for (const Size design :
       {Size(std::numeric_limits<float>::infinity(), 640), Size(std::nanf(""), 640), Size(1136, 0), Size(0, 0)}) {
    director.setDesignSize(design);
    EXPECT_EQ(director.getWinSize(), Size(1136, 640)) << design.width << " x " << design.height << " was taken";
  }
  // A plain fit would give a scale of 0 here, and pixelToWorld() would divide by it.
  for (const Size frame : {Size(1136, 0), Size(0, 640), Size(0, 0)}) {
    director.setFrameSize(frame);
    const float perPoint = director.getPixelsPerPoint();
    EXPECT_TRUE(std::isfinite(perPoint) && perPoint > 0) << frame.width << " x " << frame.height;
    EXPECT_EQ(director.getVisibleRect(), Rect(0, 0, 1136, 640)) << frame.width << " x " << frame.height;
    const Vec2 touched = director.pixelToWorld({0, 0});
    EXPECT_TRUE(std::isfinite(touched.x) && std::isfinite(touched.y)) << frame.width << " x " << frame.height;
  }
}

}  // namespace
}  // namespace engine
