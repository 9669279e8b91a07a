#pragma once

#include "Classes/app/EngineTypes.h"

namespace velmora {

/// How far a shake of the battle's screen moves it at most, either way (`BattleScene::shake`).
inline constexpr int kShakeReach = 15;

/// What a picture that covers the battle, about the middle of the window, lies over: all that the window shows, the
/// room beyond the design included (`shownRect`), and on every side the room that a shake of the screen moves it by.
/// The battle's shades follow what the window shows each time they are drawn (`ShownShade`); the pictures, which
/// pulse and move, are sized from this.
Size battleCoverSize();

/// The scale on each axis at which a picture of that size, about the middle of the window, covers the battle.
Vec2 battleCoverScale(Size picture);

}  // namespace velmora
