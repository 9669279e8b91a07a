#pragma once

#include <cstdint>

namespace velmora {

/// The scenes that the view manager can create. A scene carries its type as its node tag.
enum class SceneType : int32_t {
  Story = 1002,
  Sdk = 1004,  ///< the loading scene
  Home = 1005,
  Logo = 1006,
  Login = 1007,
  CreateRole = 1008,
  Arena = 1009,
  WorldBoss = 1010,
  Empty = 1011,  ///< its argument is the type to return to
  None = 1012,
};

}  // namespace velmora
