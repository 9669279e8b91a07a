#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/base/Clock.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"

namespace engine {

class ActionRunner;
class Bitmap;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;
class Window;

/// How far a frame goes.
enum class FrameMode {
  Update,  ///< schedules and actions only
  Batch,   ///< also visits the scene and batches its quads; needs no window
  Draw,    ///< also rasterises and shows the frame, if there is a window
};

/// Runs the frames of the one root scene and owns the engine's services. Main thread only, except that any thread may
/// reach the scheduler's `post`.
class Director {
 public:
  static Director& getInstance();

  Scheduler& getScheduler() { return *scheduler_; }
  ActionRunner& getActionRunner() { return *actionRunner_; }
  EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }
  TextureCache& getTextureCache() { return *textureCache_; }
  SpriteFrameCache& getSpriteFrameCache() { return *spriteFrameCache_; }
  Renderer& getRenderer() { return *renderer_; }

  /// The scene enters at once. A previous one exits and is cleaned up.
  void runScene(Scene* scene);
  Scene* getRunningScene() const { return scene_; }

  /// The engine works without a window too, and then draws nothing. The frame takes the window's size.
  void setWindow(std::unique_ptr<Window> window);
  Window* getWindow() const { return window_.get(); }
  /// In pixels; 1136 × 640 until a window or a caller says otherwise.
  void setFrameSize(Size pixels) { frameSize_ = pixels; }
  Size getFrameSize() const { return frameSize_; }
  /// From now on the world is measured in design points. The design fits inside the frame, centred, so that nothing
  /// of it is ever cut off; a frame of another shape shows the world beyond it on two sides. A size without width or
  /// height, or an endless one, is no design, and the one before stays.
  void setDesignSize(Size points);
  /// The design size, or the frame size while none is set.
  Size getWinSize() const { return designSize_.value_or(frameSize_); }
  /// The part of the world that the frame shows; the design's own, while the frame has no width or height.
  Rect getVisibleRect() const { return visibleRectAt(getPixelsPerPoint()); }
  float getPixelsPerPoint() const;
  /// Pixels count from the frame's top-left corner.
  Vec2 pixelToWorld(Vec2 pixel) const;
  Vec2 worldToPixel(Vec2 point) const;
  /// The world point at the corner of a pixel nearest to `point`: `pixelToWorld` of the rounded `worldToPixel`.
  Vec2 snapToPixel(Vec2 point) const;

  /// The seconds that the platform's loop aims to leave between frames.
  void setFrameInterval(double seconds) { frameInterval_ = seconds; }
  double getFrameInterval() const { return frameInterval_; }
  /// While the loop is stopped `runFrame` does nothing, and that time is not made up for afterwards.
  void stopLoop() { loopRunning_ = false; }
  void startLoop();
  bool isLoopRunning() const { return loopRunning_; }
  /// While paused, frames are drawn and touches delivered, but schedules and actions stand still.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  /// Applies to schedules, actions and armatures.
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }
  /// The unscaled seconds of the current frame.
  float getDeltaTime() const { return deltaTime_; }

  /// One turn of the platform's loop: a frame that lasts as long as the steady clock says.
  void runFrame(FrameMode mode = FrameMode::Draw);
  /// A frame of the given length: schedules and actions, posted functions, drawing, and last the pool.
  void step(float seconds, FrameMode mode = FrameMode::Update);
  /// The real time that drawing took in the last frame that drew: visiting the scene, batching it and, when it was
  /// rasterised, drawing it. What a frame costs beyond its schedules and actions.
  std::chrono::nanoseconds getLastDrawingTime() const { return lastDrawingTime_; }
  /// Draws the scene as it stands and reads it back, over `background` where nothing is drawn. Empty without a window.
  Bitmap captureFrame(Color background = Color::kBlack);

  /// Ends the scene and returns every service and setting to its first state. The window stays.
  void reset();

 private:
  Director();
  ~Director();
  void scheduleActions();
  void drawScene(bool rasterise, Color background = Color::kBlack);
  Rect visibleRectAt(float pixelsPerPoint) const;

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionRunner> actionRunner_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<TextureCache> textureCache_;
  std::unique_ptr<SpriteFrameCache> spriteFrameCache_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Window> window_;
  Handle<Scene> scene_;

  static constexpr Size kDefaultFrameSize{1136, 640};
  static constexpr double kDefaultFrameInterval = 1.0 / 60;

  Size frameSize_ = kDefaultFrameSize;
  std::optional<Size> designSize_;
  /// Where the last frame was drawn, to tell when what the renderer kept no longer fits.
  float drawnPixelsPerPoint_ = 0;
  Rect drawnVisibleRect_;
  double frameInterval_ = kDefaultFrameInterval;
  std::optional<Clock::SteadyTime> lastFrame_;
  float deltaTime_ = 0;
  std::chrono::nanoseconds lastDrawingTime_{0};
  float timeScale_ = 1;
  bool loopRunning_ = true;
  bool paused_ = false;
};

}  // namespace engine
