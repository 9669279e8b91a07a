/*
 * Drives the frame loop and owns the managers that it needs. runFrame measures the time passed and
 * hands it to step, which updates the scheduler, runs posted work, draws, presents and finally
 * drains the object pool. The frame size and the optional design size together give the scale and
 * visible area that drawing and the coordinate conversions share. reset brings the state back to
 * its defaults but keeps the window.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/action/ActionRunner.h"
#include "engine/core/Memory.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Window.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

// Never destroyed: nodes and managers in static storage use it from their destructors.
Director& Director::getInstance() {
  static Director& director = *new Director;
  return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionRunner_(std::make_unique<ActionRunner>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>(*scheduler_)),
      spriteFrameCache_(std::make_unique<SpriteFrameCache>()),
      renderer_(std::make_unique<Renderer>()) {
  keepFreedMemory();
  scheduleActions();
}

Director::~Director() = default;

// Actions tick inside the scheduler's walk, so what their callbacks schedule waits for the next frame.
void Director::scheduleActions() {
  scheduler_->scheduleUpdate(actionRunner_.get(), std::numeric_limits<int>::min(),
                             [this](float seconds) { actionRunner_->update(seconds); });
}

// Switching to the scene that already runs must do nothing, or it would be cleaned up while still
// in use. The new scene is in place before the old one leaves the stage, and the local handle
// keeps the old one alive until its cleanup is done.
void Director::runScene(Scene* scene) {
  if (scene == scene_) return;
  if (const Handle<Scene> previous = std::exchange(scene_, scene)) {
    Node::setOnStage(*previous, false);
    previous->cleanup();
  }
  if (scene_) Node::setOnStage(*scene_, true);
}

void Director::setWindow(std::unique_ptr<Window> window) {
  window_ = std::move(window);
  if (window_) frameSize_ = window_->getFrameSize();
}

void Director::setDesignSize(Size points) {
  // An unusable size is ignored and the former one stays, so getPixelsPerPoint never divides by
  // zero.
  if (std::isfinite(points.width) && std::isfinite(points.height) && !points.isEmpty()) designSize_ = points;
}

float Director::getPixelsPerPoint() const {
  if (!designSize_) return 1;
  // The smaller ratio lets the whole design area fit. A frame of 1280 by 640 with a design size of
  // 480 by 320 gives the lesser of 2.67 and 2, so 2.
  const float perPoint = std::min(frameSize_.width / designSize_->width, frameSize_.height / designSize_->height);
  // A frame without width or height, as a window folded away may have, shows nothing at any scale.
  return perPoint > 0 && std::isfinite(perPoint) ? perPoint : 1;
}

Rect Director::visibleRectAt(float pixelsPerPoint) const {
  if (frameSize_.isEmpty() || !std::isfinite(frameSize_.width) || !std::isfinite(frameSize_.height)) {
    return {Vec2(), getWinSize()};
  }
  const Size visible = frameSize_ / pixelsPerPoint;
  // Centres the visible area on the design area. In that example 640 by 320 points are visible,
  // 160 more than the width of 480, so the origin lies at x = -80.
  return {(getWinSize() - visible).center(), visible};
}

Vec2 Director::pixelToWorld(Vec2 pixel) const {
  // Pixels count down from the top and world points up from the bottom. With a frame height of
  // 640, scale 2 and origin 0, pixel row 100 becomes (640 - 100) / 2 = 270.
  return getVisibleRect().origin + Vec2(pixel.x, frameSize_.height - pixel.y) / getPixelsPerPoint();
}

Vec2 Director::worldToPixel(Vec2 point) const {
  const Vec2 fromBottom = (point - getVisibleRect().origin) * getPixelsPerPoint();
  return {fromBottom.x, frameSize_.height - fromBottom.y};
}

Vec2 Director::snapToPixel(Vec2 point) const {
  // The same numbers as the two conversions give, with the scale and the visible area found once: text snaps so at
  // every place that it is queued.
  const float perPoint = getPixelsPerPoint();
  const Vec2 origin = visibleRectAt(perPoint).origin;
  const Vec2 fromBottom = (point - origin) * perPoint;
  // Rounds after the flip, in the rows of the frame. At height 640, scale 2 and origin 0, y = 10.3
  // is row 619.4, rounds to 619 and comes back as 10.5.
  const Vec2 pixel{std::round(fromBottom.x), std::round(frameSize_.height - fromBottom.y)};
  return origin + Vec2(pixel.x, frameSize_.height - pixel.y) / perPoint;
}

void Director::startLoop() {
  // Forgetting the last frame makes the first one after a stop last zero seconds, not the length
  // of the stop. A loop that already runs keeps its timing.
  if (!std::exchange(loopRunning_, true)) lastFrame_.reset();
}

void Director::runFrame(FrameMode mode) {
  if (!loopRunning_) return;
  const Clock::SteadyTime now = Clock::steadyNow();
  const std::chrono::duration<float> passed = now - lastFrame_.value_or(now);
  lastFrame_ = now;
  step(std::max(0.f, passed.count()), mode);
}

void Director::step(float seconds, FrameMode mode) {
  adviseLargePages();
  deltaTime_ = seconds;
  // A pause stops the scheduler, and the actions with it, but posted work and drawing go on. The
  // time scale applies here only; deltaTime_ keeps the unscaled time.
  if (!paused_) scheduler_->update(seconds * timeScale_);
  scheduler_->runPosted();

  const bool rasterise = mode == FrameMode::Draw && window_;
  // Draw mode without a window still visits the scene and flushes, only without rasterising.
  if (mode != FrameMode::Update) drawScene(rasterise);
  if (rasterise) window_->present();
  // Last, so that objects pooled during the frame live through its drawing.
  Object::drainPool();
}

void Director::drawScene(bool rasterise, Color background) {
  const auto began = std::chrono::steady_clock::now();
  // Text is laid out for the pixels it lands on.
  const Rect visible = getVisibleRect();
  if (std::exchange(drawnPixelsPerPoint_, getPixelsPerPoint()) != drawnPixelsPerPoint_ ||
      std::exchange(drawnVisibleRect_, visible) != visible) {
    renderer_->forgetKept();
  }
  renderer_->setShownArea(visible);
  // The handle keeps the scene alive should something in the visit replace it.
  if (const Handle<Scene> scene = scene_) scene->visit(*renderer_, {});
  renderer_->flush({frameSize_, visible}, rasterise, background);
  lastDrawingTime_ = std::chrono::steady_clock::now() - began;
}

Bitmap Director::captureFrame(Color background) {
  if (!window_) return {};
  drawScene(true, background);
  return GlDevice::readPixels({frameSize_, getVisibleRect()});
}

void Director::reset() {
  // The scene goes first, while the managers that its cleanup may turn to still hold their
  // entries.
  runScene(nullptr);
  GlyphAtlas::release();
  textureCache_->clear();
  spriteFrameCache_->clear();
  Object::drainPool();
  actionRunner_->clear();
  eventDispatcher_->clear();
  scheduler_->clear();
  // Destroys what clearing the managers has put into the pool.
  Object::drainPool();
  // Clearing the scheduler dropped the entry that ticks the actions, so it is made anew.
  scheduleActions();

  Texture::setDefaultPixelFormat(PixelFormat::Rgba8888);
  frameSize_ = window_ ? window_->getFrameSize() : kDefaultFrameSize;
  designSize_.reset();
  frameInterval_ = kDefaultFrameInterval;
  lastFrame_.reset();
  deltaTime_ = 0;
  timeScale_ = 1;
  loopRunning_ = true;
  paused_ = false;
}

}  // namespace engine
