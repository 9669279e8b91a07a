#pragma once

#include <array>
#include <cstdint>

/// The day's activity points: four stages, each with a prize box, drawn once a day.
namespace velmora::rules {

inline constexpr std::array<uint32_t, 4> kActivityStagePoints = {40, 60, 80, 100};
/// The points shown and counted towards the stages go no further.
inline constexpr uint32_t kActivityPointsShown = 100;

/// The points that a stage (0 to 3) needs; 0 for any other.
constexpr uint32_t activityStagePoints(uint32_t stage) {
  return stage < kActivityStagePoints.size() ? kActivityStagePoints[stage] : 0;
}
/// The stage's bit in the day's set of drawn prizes; 0 for a stage that the set cannot hold.
constexpr uint32_t activityStageBit(uint32_t stage) { return stage < kActivityStagePoints.size() ? 1U << stage : 0; }

}  // namespace velmora::rules
