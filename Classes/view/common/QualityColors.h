#pragma once

#include <string>

#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "engine/base/Color.h"

/// The colours in which things are named, so that one grade reads the same everywhere. A quality comes as its
/// enumerator or as the number from a table; one that is out of range is white and has no suffix.
namespace velmora {

using TreasureItemQualityEnum = ItemQualityEnum;
using ExtraQualityEnum = ItemQualityEnum;

/// The colour band of a hero quality as an item quality (1 white to 5 orange); 0 when it is out of range.
int getHeroQualityBand(int quality);

engine::Color getColorWithItemQuality(int quality);
inline engine::Color getColorWithItemQuality(ItemQualityEnum quality) {
  return getColorWithItemQuality(static_cast<int>(quality));
}
engine::Color getColorWithTreasureItemQuality(auto quality) { return getColorWithItemQuality(quality); }
engine::Color getColorWithExtraQuality(auto quality) { return getColorWithItemQuality(quality); }

inline engine::Color getColorWithHeroQuality(int quality) {
  return getColorWithItemQuality(getHeroQualityBand(quality));
}
inline engine::Color getColorWithHeroQuality(HeroQualityEnum quality) {
  return getColorWithHeroQuality(static_cast<int>(quality));
}

/// What follows a hero's name: "+1" to "+4" for the steps above the first of its band.
std::string getNameWithHeroQuality(int quality);
inline std::string getNameWithHeroQuality(HeroQualityEnum quality) {
  return getNameWithHeroQuality(static_cast<int>(quality));
}
/// Treasures have no steps within a colour.
std::string getNameWithTreasureItemQuality(auto /*quality*/) { return {}; }

/// Green for enough or met, red otherwise.
constexpr engine::Color getColorWithBool(bool yes) {
  return yes ? engine::Color(137, 241, 45) : engine::Color(255, 57, 57);
}

/// The name of a currency or another of the role's numbers.
inline constexpr engine::Color kPropertyNameColor{170, 81, 254};
/// The dark edge around a name in a grade's colour, which keeps it readable on the purple of the panels.
inline constexpr engine::Color kNameOutlineColor{20, 12, 40};
inline constexpr int kNameOutlineWidth = 2;

}  // namespace velmora
