#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Node;

/// A texture that nodes can be drawn into, with a stencil buffer. One pixel is one world point.
class RenderTexture : public Object {
 public:
  /// Null for an empty size.
  static RenderTexture* create(Size size) { return make<RenderTexture>(size); }
  bool init(Size size);

  /// Clears the texture and draws the subtree at once, placed as in its parent. False without a GL context.
  bool render(Node& node, Color background = Color::kTransparent);
  Texture* getTexture() const { return texture_; }
  /// Empty until something has been rendered.
  Bitmap readPixels() const;
  /// With alpha.
  bool savePng(const std::string& fullPath) const { return readPixels().savePng(fullPath); }

 private:
  bool createFramebuffer();

  Handle<Texture> texture_;
  GlName framebuffer_;
  GlName stencilBuffer_;
};

}  // namespace engine
