#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// Holds planes that move at their own ratios of this node's movement, so that they seem nearer or farther.
class Parallax : public Node {
 public:
  using DrawnFromSettings = Parallax;
  static Parallax* create() { return make<Parallax>(); }

  /// Adds a child that shows at `offset` plus `ratio` times this node's distance from the scene's origin.
  void addPlane(Node* plane, int z, Vec2 ratio, Vec2 offset = {});
  /// A plane's new ratio, as a window of another width needs; a node that is no plane is ignored.
  void setPlaneRatio(const Node* plane, Vec2 ratio);

  void setPosition(const Vec2& position) override;
  void setPosition(float x, float y) override;
  void setPositionX(float x) override;
  void setPositionY(float y) override;
  void visit(Renderer& renderer, const Transform& parent) override;

 private:
  struct Plane {
    WeakHandle<Node> node;
    Vec2 ratio;
    Vec2 offset;
  };

  void placePlanes();

  std::vector<Plane> planes_;
};

}  // namespace engine
