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
  const SpriteFrame frame(texture_, rect);
  setSpriteFrame(&frame);
}

void Sprite::setSpriteFrame(const SpriteFrame* frame) {
  if (!frame) return setTexture(nullptr);
  texture_ = frame->getTexture();
  textureRect_ = frame->getRect();
  quad_ = frame->getQuad();
  pictureSize_ = frame->getOriginalSize();
  Node::setContentSize(pictureSize_);
  changed();
}

void Sprite::setShader(Shader* shader) {
  shader_ = shader;
  changed();
}

Quad Sprite::getQuad() const {
  Quad quad = quad_;
  for (Vertex& corner : quad.corners) {
    if (flippedX_) corner.position.x = pictureSize_.width - corner.position.x;
    if (flippedY_) corner.position.y = pictureSize_.height - corner.position.y;
  }
  return quad;
}

void Sprite::draw(Renderer& renderer, const Transform& world) {
  if (!texture_ || textureRect_.size.isEmpty()) return;
  renderer.addQuad({texture_, shader_, blend_}, world, getQuad(), getDisplayedColor());
}

}  // namespace engine
