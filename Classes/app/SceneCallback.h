#pragma once

#include <cstdint>
#include <functional>

namespace velmora {

/// A callback that a manager keeps for the scene that was current when it was given, and that lapses with that scene.
class SceneCallback {
 public:
  using Function = std::function<void(int)>;

  SceneCallback() = default;
  explicit SceneCallback(Function function);

  /// A copy of the function, so that it may be replaced while it runs; empty once the scene has been left.
  Function ifStillValid() const;

 private:
  Function function_;
  uint32_t sceneSerial_ = 0;
};

}  // namespace velmora
