#pragma once

#include <span>
#include <vector>

#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shows plain-coloured shapes, which add up until it is cleared. The node's colour and opacity multiply theirs.
class Drawing : public Node {
 public:
  using DrawnFromSettings = Drawing;
  static Drawing* create() { return make<Drawing>(); }

  /// A convex polygon. Its outline is centred on the edges and reaches `borderWidth` to either side.
  void drawPolygon(std::span<const Vec2> points, Color fill, float borderWidth = 0, Color border = Color::kTransparent);
  /// A filled rectangle between two opposite corners.
  void drawSolidRect(Vec2 from, Vec2 to, Color color);
  void drawDot(Vec2 center, float radius, Color color);
  void clear();

  void draw(Renderer& renderer, const Transform& world) override;

 private:
  void addOutline(std::span<const Vec2> points, float width, Color color);

  std::vector<Quad> quads_;
};

}  // namespace engine
