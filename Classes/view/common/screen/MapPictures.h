#pragma once

#include <string>

#include "Classes/app/EngineTypes.h"

namespace velmora {

/// Lays the pictures of a walkable map side by side from left to right, from `y` up, and returns the width of the row
/// (a missing picture takes none). A window of another shape than the design shows room around the map, however tall
/// or wide: its pictures go on that way, their edges mirrored and faded into the edges' colours, up or down as
/// `upOrDown` says (`ShownCover.h`), the sky over the map and the ground under it, and the row goes on sideways from
/// its first and last pictures.
float addMapRow(Node& plane, const std::string& directory, const ValueVector& names, float y, unsigned upOrDown);

}  // namespace velmora
