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

}  // namespace velmora
