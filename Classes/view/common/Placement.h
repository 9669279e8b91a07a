#pragma once

#include <algorithm>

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

/// A point that is found from the window whenever it is asked for: at `fraction` of the window's width and height,
/// moved by `offset`. What a screen places at one can be placed there again when the window changes.
struct WindowSpot {
  Vec2 fraction;
  Vec2 offset;

  Vec2 now() const { return windowPoint(fraction.x, fraction.y) + offset; }
};

/// Shrinks a panel's layout that would not fit the window with `margin` to spare, as a narrow or short window needs,
/// so that the title above its frame and the button on its corner stay on the screen. The panel takes the new size.
inline void fitLayoutToWindow(Node& panel, Node& layout, Size margin) {
  const Size window = engine::director().getWinSize();
  const Size size = layout.getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  const float scale =
      std::min({1.f, (window.width - margin.width) / size.width, (window.height - margin.height) / size.height});
  if (scale >= 1) return;
  // It shrinks about its anchor point; its lower left corner stays where the panel's is.
  const Vec2 anchor = layout.getAnchorPointInPoints();
  layout.setScale(scale);
  layout.setPosition(layout.isIgnoreAnchorPointForPosition() ? anchor * (scale - 1) : anchor * scale);
  panel.setContentSize({size.width * scale, size.height * scale});
}

}  // namespace velmora
