#pragma once

#include "Classes/app/EngineTypes.h"
#include "engine/core/Services.h"
#include "engine/scene/Node.h"

namespace velmora {

/// The middle of a node, in its own space: where a child goes to be centred.
inline Vec2 centreOf(const Node& node) { return {node.getContentSize().width / 2, node.getContentSize().height / 2}; }

/// The point at those fractions of the window's width and height.
inline Vec2 windowPoint(float x, float y) {
  const Size window = engine::director().getWinSize();
  return {window.width * x, window.height * y};
}

}  // namespace velmora
