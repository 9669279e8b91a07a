#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only inside a rectangle of its own space. It uses the scissor, so the rectangle stays upright.
class RectClip : public Node {
 public:
  using DrawnFromSettings = RectClip;
  static RectClip* create(const Rect& region = {}) { return makePooled<RectClip>(region); }
  explicit RectClip(const Rect& region = {}) : region_(region) {}

  void setClippingRegion(const Rect& region) { place(region_, region); }
  const Rect& getClippingRegion() const { return region_; }

  void visit(Renderer& renderer, const Transform& parent) override;

 private:
  Rect region_;
};

}  // namespace engine
