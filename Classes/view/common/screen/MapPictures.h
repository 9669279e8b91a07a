#pragma once

#include <string>

#include "Classes/app/EngineTypes.h"

namespace velmora {

/// Lays one picture of a walkable map with its lower-left corner at `corner` and returns its width (0 when it is
/// missing). A window of another shape than the design shows room below it: a picture that stands on the design's
/// bottom goes on there as its own reflection, so that no empty band shows under the map.
float addMapPicture(Node& plane, const std::string& file, Vec2 corner);
/// Follows a resized window: the reflections show while there is room below the design and not while there is none,
/// and a plane laid before the room came gets them when it comes.
void reflectMapBelow(Node& plane);

}  // namespace velmora
