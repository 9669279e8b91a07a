#pragma once

#include <string>

namespace lumo {
class Box;
class Label;
}  // namespace lumo

namespace velmora {

/// The plate over a band of prizes: the caption, black outlined in white, centred between two flowers that face it.
/// The flowers stand `inset` within the plate's ends; a negative inset sets them beyond. The caller sizes and places
/// the plate, and may raise the caption it gets back or the plate's parts.
/// The inset of the plates whose flowers stand out beyond them.
inline constexpr float kFlowersOut = -80;
lumo::Label* addPrizeTitle(lumo::Box& plate, const std::string& caption, float inset = 0);

/// How far below the top of a reward popup's band the middle of its plate lies.
inline constexpr float kPrizeHeadingDrop = 40;
/// The plate of a reward popup's band, and its caption.
struct PrizeHeading {
  lumo::Box* plate;
  lumo::Label* caption;
};
/// The plate over a reward popup's band: 360 wide and `height` high, centred across the band `kPrizeHeadingDrop`
/// below its top, with `addPrizeTitle` on it. The caller may still raise the plate's parts.
PrizeHeading addPrizeHeading(lumo::Box& band, const std::string& caption, float inset = 0, float height = 40);

}  // namespace velmora
