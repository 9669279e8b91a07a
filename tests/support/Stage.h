#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Scene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace test {

/// The engine under a test's control: a virtual clock, an empty home folder, the built assets, and real touches.
///
/// At its end it fails the test for anything reported missing that was not declared with `expectMissing`, and for
/// engine objects left alive. So make it first, before any handle. One at a time.
class Stage {
 public:
#if defined(__clang__) && !__has_builtin(__builtin_source_location)
  /// Clang before 15 cannot compile the standard library's source_location; this is the part that the tests use.
  struct Where {
    static constexpr Where current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
      return {file, line};
    }
    constexpr const char* file_name() const { return file_; }
    constexpr unsigned line() const { return line_; }
    const char* file_;
    unsigned line_;
  };
#else
  using Where = std::source_location;
#endif

  /// The length of a frame, in seconds.
  static constexpr float kFrame = 1.f / 45;
  /// Where the virtual clock starts: Wednesday, 10 June 2026, 12:00 UTC. The time zone is UTC.
  static constexpr int64_t kStartTime = 1'781'092'800;

  /// 1136×640, or what VELMORA_SIZE says.
  static engine::Size defaultSize();

  explicit Stage(engine::Size pixels = defaultSize());
  virtual ~Stage();

  /// The running scene; an empty one is started if there is none.
  engine::Scene& scene();
  engine::ManualClock& clock() { return clock_; }
  LogCapture& log() { return log_; }
  const TempFolder& home() const { return home_; }

  // Time. A frame updates, visits and batches, but rasterises nothing.

  void step(int frames = 1);
  void wait(float seconds);
  /// Steps until the condition holds, and fails the test if it does not within that many virtual seconds.
  bool waitUntil(const std::function<bool()>& condition, float seconds = 10, Where where = Where::current());
  /// The same for work on other threads: frames pass but no virtual time, for up to 20 real seconds.
  bool await(const std::function<bool()>& condition, Where where = Where::current());
  /// Runs before every frame, to let work on other threads catch up so that tests do not depend on its speed.
  void beforeEachFrame(std::function<void()> settle) { settlers_.push_back(std::move(settle)); }
  /// Runs after every frame, to look at what it drew.
  void afterEachFrame(std::function<void()> watch) { watchers_.push_back(std::move(watch)); }

  // Input, in world points. Each call lets a frame or more pass.

  void press(engine::Vec2 point);
  void moveTo(engine::Vec2 point, float seconds = 0.2f);
  void release();
  void tap(engine::Vec2 point) { hold(point, 0); }
  void hold(engine::Vec2 point, float seconds);
  void drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.3f);
  /// Touches the node where it is drawn. Fails when it is null, hidden or off the screen.
  void tap(const engine::Node* node, Where where = Where::current()) { hold(node, 0, where); }
  void hold(const engine::Node* node, float seconds, Where where = Where::current());
  /// Types, character by character, into the field that has the keyboard.
  void type(std::string_view text, Where where = Where::current());
  void eraseTyped(int characters);
  void closeKeyboard();

  static engine::Vec2 centreOf(const engine::Node& node);
  /// Where the node's content lies in the world.
  static engine::Rect worldBox(const engine::Node& node);
  /// Whether it is on the running scene, and visible along with all its ancestors.
  static bool isShown(const engine::Node* node);

  /// Gives the window, or the frame while there is none, a new size in pixels, as a player who drags its corner.
  virtual void resize(engine::Size pixels);

  // Pictures, rendered offscreen.

  /// Over `background` where nothing is drawn.
  engine::Bitmap capture(engine::Color background = engine::Color::kBlack);
  /// Whether a capture draws the whole frame: the offscreen window keeps the surface that it was made with, and a
  /// frame resized beyond it is drawn only in part; a frame folded away to nothing draws nothing.
  bool capturesWholeFrame() const;
  /// Also saves it as build/shots/NAME-WxH.png.
  engine::Bitmap shot(const std::string& name);

  /// Excuses the reports of missing things ("file: image/a.png") that hold this text.
  void expectMissing(std::string text) { excused_.push_back(std::move(text)); }
  /// Runs before live objects are counted, last added first: the place to destroy managers.
  void atEnd(std::function<void()> tearDown) { tearDowns_.push_back(std::move(tearDown)); }

 protected:
  /// As if the process had ended and another begun.
  void restartEngine();
  /// Whether the node shows and its centre can be touched; fails the test when not.
  static bool expectTouchable(const engine::Node* node, Where where);

 private:
  void runFrame(float seconds);
  void checkNothingMissing() const;

  LogCapture log_;
  TempFolder home_;
  engine::ManualClock clock_{kStartTime};
  engine::Size pixels_;
  /// The size of the surface that the offscreen window was made with; none while there is no window.
  engine::Size surface_;
  engine::Vec2 finger_;
  size_t objectsBefore_ = 0;
  std::vector<std::string> excused_;
  std::vector<std::function<void()>> settlers_;
  std::vector<std::function<void()>> watchers_;
  std::vector<std::function<void()>> tearDowns_;
};

}  // namespace test
