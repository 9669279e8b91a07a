#include "engine/scene/Parallax.h"

#include "engine/render/Renderer.h"

namespace engine {

void Parallax::addPlane(Node* plane, int z, Vec2 ratio, Vec2 offset) {
  if (!plane) return;
  const Handle<Parallax> self = this;
  planes_.push_back({plane, ratio, offset});
  addChild(plane, z);
  placePlanes();
}

void Parallax::setPlaneRatio(const Node* plane, Vec2 ratio) {
  for (Plane& known : planes_) {
    if (known.node.get() == plane) known.ratio = ratio;
  }
  placePlanes();
}

void Parallax::setPosition(const Vec2& position) {
  Node::setPosition(position);
  placePlanes();
}

void Parallax::setPosition(float x, float y) { Parallax::setPosition({x, y}); }

void Parallax::setPositionX(float x) { Parallax::setPosition({x, getPositionY()}); }

void Parallax::setPositionY(float y) { Parallax::setPosition({getPositionX(), y}); }

void Parallax::visit(Renderer& renderer, const Transform& parent) {
  // The planes move by shares of how far the parallax and its ancestors moved, not along with them.
  renderer.fixInPlace();
  placePlanes();  // an ancestor may have moved
  Node::visit(renderer, parent);
}

void Parallax::placePlanes() {
  Vec2 travel;
  for (const Node* node = this; node; node = node->getParent()) travel += node->getPosition();

  std::erase_if(planes_, [this](const Plane& plane) { return !plane.node || plane.node->getParent() != this; });
  // By place in the list, which placing a plane could lengthen: a plane added meanwhile is placed as well.
  for (size_t i = 0; i < planes_.size(); ++i) {
    const Plane& plane = planes_[i];
    Node* const node = plane.node;
    if (!node) continue;
    const Vec2 position = plane.offset + Vec2(travel.x * plane.ratio.x, travel.y * plane.ratio.y) - travel;
    if (node->getPosition() != position) node->setPosition(position);
  }
}

}  // namespace engine
