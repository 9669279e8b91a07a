#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

struct Vertex {
  Vec2 position;
  /// From 0 to 1, starting at the texture's top-left corner.
  Vec2 texCoord;
  Color color = Color::kWhite;
};

/// The one thing that the renderer draws: four corners in order around it.
struct Quad {
  std::array<Vertex, 4> corners;

  /// An upright rectangle that shows a part of a texture, given in texture coordinates. The corners run
  /// counter-clockwise from the lower left.
  static constexpr Quad fromRect(const Rect& area, const Rect& texCoords = {0, 0, 1, 1}, Color color = Color::kWhite) {
    return {{{{{area.getMinX(), area.getMinY()}, {texCoords.getMinX(), texCoords.getMaxY()}, color},
              {{area.getMaxX(), area.getMinY()}, {texCoords.getMaxX(), texCoords.getMaxY()}, color},
              {{area.getMaxX(), area.getMaxY()}, {texCoords.getMaxX(), texCoords.getMinY()}, color},
              {{area.getMinX(), area.getMaxY()}, {texCoords.getMinX(), texCoords.getMinY()}, color}}}};
  }
  static constexpr Quad fromTriangle(const Vertex& a, const Vertex& b, const Vertex& c) { return {{a, b, c, c}}; }
};

enum class Blend { Normal, Additive };

}  // namespace engine
