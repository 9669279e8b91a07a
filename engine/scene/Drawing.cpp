/*
 * Turns shapes into quads as they are added and keeps them, so that drawing only hands the whole
 * list to the renderer. Polygons become a fan of triangles, outlines a quad per edge, and dots a
 * ring of wedges with a fading rim. Later shapes are appended behind earlier ones.
 */
#include "engine/scene/Drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

Vertex plain(Vec2 position, Color color) { return {position, {}, color}; }

// Points to the right of the direction of travel, which is outward for a counterclockwise polygon:
// going (1, 0) gives (0, -1).
Vec2 normalOf(Vec2 from, Vec2 to) { return Vec2(to.y - from.y, from.x - to.x).normalized(); }

/// From a corner to where the edges meet when each is moved sideways by 1.
Vec2 mitreAt(std::span<const Vec2> points, size_t corner) {
  constexpr float kSharpest = 0.1f;  // keeps a needle's tip from shooting off
  const size_t count = points.size();
  // Adding `count` first keeps the unsigned index from wrapping below zero at corner 0.
  const Vec2 before = normalOf(points[(corner + count - 1) % count], points[corner]);
  const Vec2 after = normalOf(points[corner], points[(corner + 1) % count]);
  // At a square corner with normals (0, -1) and (1, 0) this gives (1, -1) / 1; on a straight line
  // the two equal normals give 2n / 2 = n.
  return (before + after) / std::max(kSharpest, 1 + before.dot(after));
}

}  // namespace

void Drawing::drawPolygon(std::span<const Vec2> points, Color fill, float borderWidth, Color border) {
  changed();
  // A fan around the first point: five points make three triangles, fewer than three make none.
  for (size_t index = 2; index < points.size(); ++index) {
    quads_.push_back(
        Quad::fromTriangle(plain(points[0], fill), plain(points[index - 1], fill), plain(points[index], fill)));
  }
  if (borderWidth > 0 && border.a > 0) addOutline(points, borderWidth, border);
}

void Drawing::addOutline(std::span<const Vec2> points, float width, Color color) {
  // Neighbouring edges share their mitred ends, so the border has neither gaps nor overlaps at
  // ordinary corners.
  for (size_t from = 0; from < points.size(); ++from) {
    const size_t to = (from + 1) % points.size();
    const Vec2 fromMitre = mitreAt(points, from) * width;
    const Vec2 toMitre = mitreAt(points, to) * width;
    quads_.push_back({{plain(points[from] - fromMitre, color), plain(points[from] + fromMitre, color),
                       plain(points[to] + toMitre, color), plain(points[to] - toMitre, color)}});
  }
}

void Drawing::drawSolidRect(Vec2 from, Vec2 to, Color color) {
  changed();
  quads_.push_back(Quad::fromRect({from, {to.x - from.x, to.y - from.y}}, {}, color));
}

void Drawing::drawDot(Vec2 center, float radius, Color color) {
  // Written this way round, the test also turns away a NaN radius.
  if (!(radius > 0)) return;
  changed();
  // The rim fades out over one point, and has enough sides for none to stray from the circle by a tenth of that.
  constexpr float kHalfFade = 0.5f;
  // Radius 100 gets 80 sides. A side strays by about radius * pi^2 / (2 * sides^2), here 0.08; the
  // upper limit is reached at radius 1024.
  const int sides = static_cast<int>(std::clamp(8 * std::sqrt(radius), 12.f, 256.f));
  // Below a radius of half a point the solid part shrinks to nothing and only the fading rim
  // shows.
  const float solid = std::max(0.f, radius - kHalfFade);
  const float outer = radius + kHalfFade;
  // The remainder brings the last spoke back to exactly the first, so the ring closes without a
  // seam.
  const auto spoke = [&](int side) { return Transform::rotation(360.f * (side % sides) / sides).apply(Vec2(0, 1)); };

  for (int side = 0; side < sides; ++side) {
    const Vec2 from = spoke(side);
    const Vec2 to = spoke(side + 1);
    const Vertex solidFrom = plain(center + from * solid, color);
    const Vertex solidTo = plain(center + to * solid, color);
    quads_.push_back(Quad::fromTriangle(plain(center, color), solidFrom, solidTo));
    quads_.push_back({{solidFrom, plain(center + from * outer, color.withAlpha(0)),
                       plain(center + to * outer, color.withAlpha(0)), solidTo}});
  }
}

void Drawing::clear() {
  if (quads_.empty()) return;
  quads_.clear();
  changed();
}

void Drawing::draw(Renderer& renderer, const Transform& world) {
  renderer.addQuads({}, world, quads_, getDisplayedColor());
}

}  // namespace engine
