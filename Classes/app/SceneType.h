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

  // Development scenes: no menu of the game reaches them; a developer opens them by name.
  BattleDisplayTest = 1101,
  LabelTextTest = 1102,
  UITest = 1103,
  GridViewTest = 1104,
  AnimTest = 1105,
  DialogueTest = 1106,
  RegexTest = 1107,
  RichLabelTest = 1108,
  TestScene = 1109,
  TreasureTest = 1110,
  HotpotTest = 1111,
};

}  // namespace velmora
