/*
 * Gathers the window rectangles of a layer's visible buttons and tests a name against such a list.
 * `meetsAny` compares plain coordinates, so the name and the boxes must be in the same space.
 */
#include "Classes/view/entry/role/NameRoom.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "lumo/widget/Button.h"

namespace velmora {
namespace {

/// What a node shows of itself and of its children in sight.
Rect shownBox(engine::Node& node, const engine::Transform& world) {
  Rect box = world.apply(Rect({}, node.getContentSize()));
  node.forEachChild([&](engine::Node* child) {
    if (child->isVisible()) box = box.unionWith(shownBox(*child, world * child->getNodeToParentTransform()));
  });
  return box;
}

}  // namespace

void controlBoxes(engine::Node& layer, std::vector<Rect>& boxes) {
  if (!layer.isVisible()) return;
  layer.forEachChild([&boxes](engine::Node* child) {
    if (!child->isVisible()) return;
    if (dynamic_cast<lumo::Button*>(child)) {
      boxes.push_back(shownBox(*child, child->getNodeToWorldTransform()));
      // The search stops at a button, as its box already takes in its visible children.
      return;
    }
    controlBoxes(*child, boxes);
  });
}

bool meetsAny(const Rect& name, std::span<const Rect> taken, float spacing, float gap) {
  // With a spacing of 4, a name from 100 to 120 in height claims 96 to 124. The comparisons are
  // strict, so a box that starts at 124 does not meet it.
  const Rect room(name.getMinX() - gap, name.getMinY() - spacing, name.size.width + 2 * gap,
                  name.size.height + 2 * spacing);
  return std::ranges::any_of(taken, [&room](const Rect& box) {
    return room.getMinX() < box.getMaxX() && box.getMinX() < room.getMaxX() && room.getMinY() < box.getMaxY() &&
           box.getMinY() < room.getMaxY();
  });
}

}  // namespace velmora
