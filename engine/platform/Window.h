#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/Application.h"

struct SDL_Window;

namespace engine {

/// A window, real or offscreen, with the OpenGL ES 2 context that the engine draws in. One at a time. Input is the
/// platform's business: it passes touches and keys to the event dispatcher.
class Window {
 public:
  struct Options {
    std::string title;
    int width = 1136;
    int height = 640;
    /// Needs no display. The first window of a process decides this for all.
    bool offscreen = false;
    ContextAttributes attributes;
  };

  /// Null, with the reason in the log, when there is no display or no context.
  static std::unique_ptr<Window> create(const Options& options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  void setTitle(const std::string& title);
  /// In pixels.
  Size getFrameSize() const;
  /// Shows what has been drawn.
  void present();
  SDL_Window* getNativeWindow() const { return window_; }
  /// Destroyed from outside, as a window manager may do without a close request: the program should end as if asked
  /// to close, since there is nothing left to draw in.
  bool isLost() const { return lost_; }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool lost_ = false;
};

}  // namespace engine
