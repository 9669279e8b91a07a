#pragma once

#include "engine/core/Application.h"

namespace velmora {

/// Where the engine's application callbacks enter the game. The platform makes one before anything else, and its end is
/// the end of the app.
class AppDelegate : public engine::Application {
 public:
  static constexpr const char* kWindowTitle = "VelMoRa";

  /// Without a window the game runs all the same, and draws nothing.
  enum class Display { Window, None };

  explicit AppDelegate(Display display = Display::Window) : display_(display) {}
  ~AppDelegate() override;

  engine::ContextAttributes getContextAttributes() const override;
  /// Opens a window unless the director has one already.
  bool onLaunched() override;
  void onEnterBackground() override;
  void onEnterForeground() override;
  void onLowMemory() override;
  void onResized() override;

 private:
  bool openWindow() const;

  Display display_;
};

}  // namespace velmora
