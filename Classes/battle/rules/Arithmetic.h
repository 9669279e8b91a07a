#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/Random.h"

namespace velmora {

/// Chances and rates count in ten-thousandths.
inline constexpr int kCertainChance = 10000;
inline constexpr float kRateScale = 10000.0F;

/// Makes one draw. It succeeds when it is at most the chance, so even a chance of 0 comes up now and then.
inline bool roll(Random* stream, int64_t chance) { return stream->rand(kCertainChance) <= chance; }

/// Cut toward zero, and held at the ends of the range.
constexpr int toAmount(float value) { return rules::truncate<int>(value); }
constexpr int toAmount(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// A table's chance at a skill level.
constexpr int chanceAtLevel(int base, int perLevel, uint16_t level) {
  return toAmount(base + int64_t{perLevel} * level);
}

}  // namespace velmora
