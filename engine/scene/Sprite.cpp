/*
 * Turns a texture, a part of one or a frame into four corners that are ready to draw. Texture,
 * rectangle and frame setters all end in setSpriteFrame, which copies what it needs from the
 * frame. From that copy and the two flip flags placeCorners derives the corners as drawn, so draw
 * only has to read them.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& path, const Rect& textureRect) {
  Sprite* sprite = create(path);
  if (sprite) sprite->setTextureRect(textureRect);
  return sprite;
}

Sprite* Sprite::createWithFrame(const SpriteFrame* frame) {
  if (!frame) return nullptr;
  Sprite* sprite = create();
  sprite->setSpriteFrame(frame);
  return sprite;
}

Sprite::Sprite() { Node::setAnchorPoint(kAnchorMiddle); }

bool Sprite::initWithFile(const std::string& path) {
  return initWithTexture(Director::getInstance().getTextureCache().load(path));
}

bool Sprite::initWithTexture(Texture* texture) {
  setTexture(texture);
  return texture != nullptr;
}

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  setTextureRect({{}, texture ? texture->getSize() : Size()});
}

void Sprite::setTexture(const std::string& path) { setTexture(Director::getInstance().getTextureCache().load(path)); }

void Sprite::setTextureRect(const Rect& rect) {
  // The frame lives only for this call, which is enough because setSpriteFrame copies from it and
  // keeps no pointer to it.
  const SpriteFrame frame(texture_, rect);
  setSpriteFrame(&frame);
}

void Sprite::setSpriteFrame(const SpriteFrame* frame) {
  // This does not recurse forever: setTexture comes back here with a real frame that has no
  // texture and an empty size.
  if (!frame) return setTexture(nullptr);
  texture_ = frame->getTexture();
  textureRect_ = frame->getRect();
  showing_ = texture_ && !textureRect_.size.isEmpty();
  // A frame's picture is an upright rectangle with white corners, running counter-clockwise from the lower left.
  const Quad& quad = frame->getQuad();
  least_ = quad.corners[0].position;
  most_ = quad.corners[2].position;
  for (size_t corner = 0; corner < texCoords_.size(); ++corner) texCoords_[corner] = quad.corners[corner].texCoord;
  pictureSize_ = frame->getOriginalSize();
  placeCorners();
  Node::setContentSize(pictureSize_);
  changed();
}

void Sprite::setFlippedX(bool flipped) {
  if (flipped == flippedX_) return;
  flippedX_ = flipped;
  placeCorners();
  changed();
}

void Sprite::setFlippedY(bool flipped) {
  if (flipped == flippedY_) return;
  flippedY_ = flipped;
  placeCorners();
  changed();
}

// Starts from the unmirrored corners each time, so repeated flips add up to no error. In a picture
// 10 wide whose visible part spans x 2 to 5, flipping gives firstX_ 8 and secondX_ 5. The texture
// coordinates stay with their corners, which mirrors the image and its clear border alike.
void Sprite::placeCorners() {
  firstX_ = least_.x;
  secondX_ = most_.x;
  lowerY_ = least_.y;
  upperY_ = most_.y;
  if (flippedX_) {
    firstX_ = pictureSize_.width - firstX_;
    secondX_ = pictureSize_.width - secondX_;
  }
  if (flippedY_) {
    lowerY_ = pictureSize_.height - lowerY_;
    upperY_ = pictureSize_.height - upperY_;
  }
}

void Sprite::setShader(Shader* shader) {
  shader_ = shader;
  changed();
}

Quad Sprite::getQuad() const {
  return {{{{{firstX_, lowerY_}, texCoords_[0]},
            {{secondX_, lowerY_}, texCoords_[1]},
            {{secondX_, upperY_}, texCoords_[2]},
            {{firstX_, upperY_}, texCoords_[3]}}}};
}

void Sprite::draw(Renderer& renderer, const Transform& world) {
  if (!showing_) return;
  renderer.addQuad({texture_, shader_, blend_}, world, getQuad(), getDisplayedColor());
}

}  // namespace engine
