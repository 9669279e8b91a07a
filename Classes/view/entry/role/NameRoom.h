#pragma once

#include <functional>
#include <span>
#include <vector>

#include "Classes/app/EngineTypes.h"

namespace engine {
class Node;
}

namespace velmora {

/// The controls of a screen's layer that take a tap, each as it shows in the window together with its label and its
/// pictures: names over the figures beneath keep clear of them, as they keep clear of one another.
void controlBoxes(engine::Node& layer, std::vector<Rect>& boxes);

/// Fills the list that it is given, which holds last frame's, with the boxes of a screen's controls.
using ControlBoxes = std::function<void(std::vector<Rect>& boxes)>;

/// Whether a name, with the room it keeps about itself (`spacing` above and below, `gap` beside), meets any of these.
bool meetsAny(const Rect& name, std::span<const Rect> taken, float spacing, float gap);

}  // namespace velmora
