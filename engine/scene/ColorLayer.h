#pragma once

#include "engine/render/Quad.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with the node's colour and opacity.
class ColorLayer : public Layer {
 public:
  using DrawnFromSettings = ColorLayer;
  /// The colour's alpha becomes the opacity.
  static ColorLayer* create(Color color = Color::kTransparent) { return make<ColorLayer>(color); }
  static ColorLayer* create(Color color, Size size) { return make<ColorLayer>(color, size); }
  bool init() override { return init(Color::kTransparent); }
  bool init(Color color) { return init(color, getContentSize()); }
  bool init(Color color, Size size);

  void setBlend(Blend blend) { place(blend_, blend); }
  void draw(Renderer& renderer, const Transform& world) override;

 private:
  Blend blend_ = Blend::Normal;
};

}  // namespace engine
