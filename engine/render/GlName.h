#pragma once

#include <cstdint>

namespace engine {

/// Owns the name of a GL object. It reads as 0 once the context that made it is gone, so its owner makes it anew.
class GlName {
 public:
  using Deleter = void (*)(unsigned name);

  GlName() = default;
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  ~GlName() { reset(); }

  /// Deletes the present object and takes over another, of the current context.
  void reset(unsigned name = 0, Deleter deleter = nullptr);
  unsigned get() const;

  /// The window reports its context here.
  static void contextCreated();
  static void contextDestroyed();
  static bool hasContext();

 private:
  unsigned name_ = 0;
  uint32_t context_ = 0;
  Deleter deleter_ = nullptr;
};

}  // namespace engine
