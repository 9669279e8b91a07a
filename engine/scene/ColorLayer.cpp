/*
 * Fills the content size with one untextured quad, whose colour and opacity `init` stores in the
 * node and `draw` reads back.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/Renderer.h"

namespace engine {

bool ColorLayer::init(Color color, Size size) {
  Node::setColor(color);
  Node::setOpacity(color.a);
  Node::setContentSize(size);
  return true;
}

void ColorLayer::draw(Renderer& renderer, const Transform& world) {
  renderer.addQuad({.blend = blend_}, world, Quad::fromRect({{}, getContentSize()}), getDisplayedColor());
}

}  // namespace engine
