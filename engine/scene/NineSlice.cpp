/*
 * Draws a picture as up to nine quads, so that its corners keep their size while the rest
 * stretches. Setting a texture resolves which part of it is the picture and resets the content
 * size to match; `draw` then cuts each axis on its own and pairs every column with every row. Cuts
 * are worked out anew at each draw, so size and insets may change in between.
 */
#include "engine/scene/NineSlice.h"

#include <algorithm>
#include <array>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

/// The four lines that cut one axis into cap, centre and cap, counted from the left or from the top.
struct Cuts {
  std::array<float, 4> picture;
  std::array<float, 4> node;
};

// For a picture 30 long with its centre from 10 to 20, a node of 100 gets the cuts 0, 10, 90, 100.
// A node of 10 is shorter than both caps, so they shrink by 10 / 20 and the cuts are 0, 5, 5, 10.
Cuts cutAxis(float pictureLength, float centreStart, float centreEnd, float nodeLength) {
  const float start = std::clamp(centreStart, 0.f, pictureLength);
  // Clamped from `start` on, so the cuts never run backwards even with insets outside the picture.
  const float end = std::clamp(centreEnd, start, pictureLength);
  const float lastCap = pictureLength - end;
  const float shrink = nodeLength < start + lastCap ? nodeLength / (start + lastCap) : 1;
  return {{0, start, end, pictureLength}, {0, start * shrink, nodeLength - lastCap * shrink, nodeLength}};
}

Rect cellOf(const std::array<float, 4>& columns, const std::array<float, 4>& rows, size_t column, size_t row) {
  return {columns[column], rows[row], columns[column + 1] - columns[column], rows[row + 1] - rows[row]};
}

}  // namespace

NineSlice::NineSlice() { Node::setAnchorPoint(kAnchorMiddle); }

bool NineSlice::initWithFile(const std::string& path, const Rect& textureRect, const Rect& capInsets) {
  setTexture(path, textureRect, capInsets);
  return texture_ != nullptr;
}

void NineSlice::setTexture(Texture* texture, const Rect& textureRect, const Rect& capInsets) {
  texture_ = texture;
  textureRect_ = texture && textureRect == Rect() ? Rect({}, texture->getSize()) : textureRect;
  capInsets_ = capInsets;
  // Replaces any size set before, so a caller who wants another must set it after the texture.
  Node::setContentSize(textureRect_.size);
  changed();
}

void NineSlice::setTexture(const std::string& path, const Rect& textureRect, const Rect& capInsets) {
  setTexture(Director::getInstance().getTextureCache().load(path), textureRect, capInsets);
}

void NineSlice::draw(Renderer& renderer, const Transform& world) {
  const Size size = getContentSize();
  const Size picture = textureRect_.size;
  if (!texture_ || size.isEmpty() || picture.isEmpty()) return;

  const Rect centre = capInsets_ == Rect() ? Rect(picture.toVec2() / 3, picture / 3) : capInsets_;
  const Cuts across = cutAxis(picture.width, centre.getMinX(), centre.getMaxX(), size.width);
  const Cuts down = cutAxis(picture.height, centre.getMinY(), centre.getMaxY(), size.height);
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      Rect area = cellOf(across.node, down.node, column, row);
      // The centre has no area left once the caps have shrunk to meet.
      if (area.size.isEmpty()) continue;
      // Rows count from the top but the node's y runs up: in a height of 100 with the first cut at
      // 10, the top row starts at 100 - 10 = 90.
      area.origin.y = size.height - down.node[row + 1];
      Rect source = cellOf(across.picture, down.picture, column, row);
      // The cuts are relative to the picture, which may lie anywhere in its texture.
      source.origin += textureRect_.origin;
      renderer.addQuad({texture_}, world, Quad::fromRect(area, texture_->toCoordinates(source)), getDisplayedColor());
    }
  }
}

}  // namespace engine
