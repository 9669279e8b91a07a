#pragma once

namespace engine {

/// Bits per channel that the GL context is asked for.
struct ContextAttributes {
  int red = 8;
  int green = 8;
  int blue = 8;
  int alpha = 8;
  int depth = 0;
  int stencil = 8;
};

/// What the platform tells the program, on the main thread. The program subclasses it once; the destructor is its
/// notice that the application ends.
class Application {
 public:
  virtual ~Application() = default;

  /// Asked before the GL context is made.
  virtual ContextAttributes getContextAttributes() const { return {}; }
  /// False ends the application.
  virtual bool onLaunched() = 0;
  virtual void onEnterBackground() = 0;
  virtual void onEnterForeground() = 0;
  /// The system is short of memory: a moment to free what can be made again.
  virtual void onLowMemory() {}
  /// The window has taken a new size, which the director's frame already has.
  virtual void onResized() {}
};

}  // namespace engine
