#pragma once

#include <cstdint>

#include "Classes/app/EngineTypes.h"

namespace lumo {
class Button;
class Widget;
}  // namespace lumo

/// The ship of a cargo at sea, as the own voyage, the scouted sea and the robbers' sea show it.
namespace velmora::ships {

struct Cargo {
  uint32_t quality = 0;
  uint32_t level = 0;
  uint32_t robbed = 0;
  uint32_t buffLevel = 0;
  bool hired = false;  ///< a friend guards it
};

/// The robberies that a cargo can still suffer, never fewer than none.
uint16_t robbedMarks(uint32_t robbed);
/// A new ship cell in `parent`, placed by its middle; null when the layout is missing.
lumo::Widget* addCell(lumo::Widget* parent);
/// The ship's button, whose up and down states show the cargo alike.
lumo::Button* buttonOf(lumo::Widget* cell);
/// One state of the ship's button (a box): its picture by quality, its level and the robberies still possible.
void setInfo(lumo::Widget* state, const Cargo& cargo);
/// The button's up state, and its down state.
void setUpInfo(lumo::Widget* cell, const Cargo& cargo);
void setDownInfo(lumo::Widget* cell, const Cargo& cargo);
/// Both states.
void fill(lumo::Widget* cell, const Cargo& cargo);
/// The inspire's glow, and the ship's bobbing on the waves by that many points.
void playShipArm(lumo::Widget* cell, uint32_t buffLevel, float bob);

}  // namespace velmora::ships
