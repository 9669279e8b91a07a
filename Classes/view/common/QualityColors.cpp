/*
 * Maps quality numbers to colour bands, colours and the "+n" suffix of a name.
 */
#include "Classes/view/common/QualityColors.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

using engine::Color;

constexpr std::array kBandColors = {Color::kWhite, Color(147, 255, 31), Color(82, 188, 255), Color(227, 130, 255),
                                    Color(255, 200, 0)};
// Must stay in ascending order, since `upper_bound` searches it by halves.
constexpr std::array kBandStarts = {HeroQualityEnum::White, HeroQualityEnum::Green, HeroQualityEnum::Blue,
                                    HeroQualityEnum::Purple, HeroQualityEnum::Orange};

}  // namespace

int getHeroQualityBand(int quality) {
  const auto grade = static_cast<HeroQualityEnum>(quality);
  if (grade > HeroQualityEnum::Orange4) return 0;
  // Counts the starts not above the grade: Green itself passes two and gives 2, while a grade
  // below White gives 0.
  return static_cast<int>(std::ranges::upper_bound(kBandStarts, grade) - kBandStarts.begin());
}

Color getColorWithItemQuality(int quality) {
  return quality >= 1 && quality <= std::ssize(kBandColors) ? kBandColors[quality - 1] : Color::kWhite;
}

std::string getNameWithHeroQuality(int quality) {
  const int band = getHeroQualityBand(quality);
  // Band 0 has no start to subtract. The start of a band gives no suffix, two grades above it
  // "+2".
  const int step = band > 0 ? quality - static_cast<int>(kBandStarts[band - 1]) : 0;
  return step > 0 ? '+' + std::to_string(step) : "";
}

}  // namespace velmora
