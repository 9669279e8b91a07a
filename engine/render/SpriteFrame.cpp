/*
 * Works out once, at construction, the quad that draws a trimmed and perhaps turned picture where
 * it lay in its original.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(Handle<Texture> texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(std::move(texture)), rect_(rect), originalSize_(originalSize) {
  const Rect stored(rect.origin, rotated ? Size(rect.size.height, rect.size.width) : rect.size);
  // A 60x40 picture trimmed from 100x100 with offset (5, 0) starts at (20 + 5, 30 + 0) = (25, 30).
  const Rect area((originalSize - rect.size).center() + offset, rect.size);
  quad_ = Quad::fromRect(area, texture_ ? texture_->toCoordinates(stored) : Rect());
  if (!rotated) return;

  // Turned clockwise, each corner of the picture lies where its predecessor would.
  const auto upright = quad_.corners;
  for (size_t corner = 0; corner < upright.size(); ++corner) {
    quad_.corners[(corner + 1) % upright.size()].texCoord = upright[corner].texCoord;
  }
}

}  // namespace engine
