/*
 * Passes the engine's application callbacks on to BundleMgr, and stops or starts the director's
 * loop and the music around them. The window comes first at the launch, because BundleMgr works
 * out the design size from the director's frame size.
 */
#include "Classes/app/AppDelegate.h"

#include "Classes/app/BundleMgr.h"
#include "engine/core/Services.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"

namespace velmora {
namespace {

constexpr double kFramesPerSecond = 45;

}  // namespace

AppDelegate::~AppDelegate() { BundleMgr::getInstance()->onDestroy(); }

engine::ContextAttributes AppDelegate::getContextAttributes() const {
  return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::onLaunched() {
  // With Display::None no window is tried and the launch goes on. A window that can't be opened
  // ends it here, before BundleMgr has started anything.
  if (display_ == Display::Window && !engine::director().getWindow() && !openWindow()) return false;
  engine::Files::getInstance().setSearchPaths({});
  // The constant is a double, so this is about 0.022 seconds; an integer division would give 0.
  engine::director().setFrameInterval(1 / kFramesPerSecond);
  BundleMgr::getInstance()->onLaunchApp();
  return true;
}

bool AppDelegate::openWindow() const {
  const engine::Size pixels = engine::director().getFrameSize();
  engine::director().setWindow(engine::Window::create({.title = kWindowTitle,
                                                       .width = static_cast<int>(pixels.width),
                                                       .height = static_cast<int>(pixels.height),
                                                       .attributes = getContextAttributes()}));
  return engine::director().getWindow() != nullptr;
}

void AppDelegate::onEnterBackground() {
  engine::director().stopLoop();
  BundleMgr::getInstance()->onEnterBackground();
  engine::Audio::getInstance().pauseMusic();
}

void AppDelegate::onLowMemory() { BundleMgr::getInstance()->freeCaches(); }

void AppDelegate::onResized() { BundleMgr::getInstance()->fitDesignToWindow(); }

void AppDelegate::onEnterForeground() {
  // BundleMgr may relaunch the game in the next call, after more than 300 seconds away.
  engine::director().startLoop();
  BundleMgr::getInstance()->onEnterForeground();
  engine::Audio::getInstance().resumeMusic();
}

}  // namespace velmora
