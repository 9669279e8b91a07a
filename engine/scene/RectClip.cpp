/*
 * Brackets the subtree's visit with a scissor; z is read once so that push and pop match.
 */
#include "engine/scene/RectClip.h"

#include "engine/render/Renderer.h"

namespace engine {

void RectClip::visit(Renderer& renderer, const Transform& parent) {
  if (!isVisible()) return;
  const float z = getGlobalZOrder();
  renderer.pushScissor(z, (parent * getNodeToParentTransform()).apply(region_));
  Node::visit(renderer, parent);
  renderer.popScissor(z);
}

}  // namespace engine
