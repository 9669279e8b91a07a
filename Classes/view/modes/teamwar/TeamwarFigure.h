#pragma once

#include <cstdint>

namespace lumo {
class Widget;
}

namespace velmora {

class RolePlayer;

/// Puts a standing figure of the hero into the box, in place of any that stood there, and loads it. Null when the hero
/// has no figure.
RolePlayer* standFigure(lumo::Widget* box, uint32_t heroId);

}  // namespace velmora
