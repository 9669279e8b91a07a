#pragma once

#include <array>

namespace velmora {

struct BattleGuideStep {
  int guideId;
  int step;
};

/// The newcomer guides that send the player into a battle, each with the step that stands while it is fought.
inline constexpr std::array<BattleGuideStep, 6> kBattleGuideSteps{
    {{10301, 4}, {10601, 4}, {11101, 4}, {11301, 3}, {11401, 4}, {11601, 4}}};

}  // namespace velmora
