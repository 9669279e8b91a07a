#pragma once

namespace velmora {

/// The fifteen steps of evolution: five colours, with "+1" and up inside each.
enum class HeroQualityEnum : int {
  None = 0,
  White,
  Green,
  Green1,
  Blue,
  Blue1,
  Blue2,
  Purple,
  Purple1,
  Purple2,
  Purple3,
  Orange,
  Orange1,
  Orange2,
  Orange3,
  Orange4
};

constexpr HeroQualityEnum nextQuality(HeroQualityEnum quality) {
  return static_cast<HeroQualityEnum>(static_cast<int>(quality) + 1);
}

}  // namespace velmora
