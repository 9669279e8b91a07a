#pragma once

#include <utility>

#include "engine/render/Quad.h"
#include "engine/render/Texture.h"

namespace engine {

/// One picture of a sprite sheet, whose transparent margins may have been trimmed away.
class SpriteFrame : public Object {
 public:
  /// `rect` is where the trimmed picture lies in the texture, with its upright size. A `rotated` one is stored turned
  /// a quarter clockwise. `offset` leads from the centre of the original picture to that of the trimmed one, y up.
  SpriteFrame(Handle<Texture> texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);
  SpriteFrame(Handle<Texture> texture, const Rect& rect)
      : SpriteFrame(std::move(texture), rect, false, {}, rect.size) {}

  Texture* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  Size getOriginalSize() const { return originalSize_; }
  /// Ready to draw, with the lower-left corner of the original picture at the origin.
  const Quad& getQuad() const { return quad_; }

 private:
  Handle<Texture> texture_;
  Rect rect_;
  Size originalSize_;
  Quad quad_;
};

}  // namespace engine
