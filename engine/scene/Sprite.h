#pragma once

#include <typeinfo>

#include <string>

#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace engine {

class Shader;
class SpriteFrame;
class Texture;

/// Shows a texture or a part of one, anchored in its middle. The content size follows the picture; setting another
/// does not stretch it, scaling does.
class Sprite : public Node {
 public:
  bool drawsFromSettings() const override { return typeid(*this) == typeid(Sprite); }
  /// Empty until it is given a texture.
  static Sprite* create() { return make<Sprite>(); }
  /// Null when the file is missing or corrupt.
  static Sprite* create(const std::string& path) { return makeWith<Sprite>(&Sprite::initWithFile, path); }
  static Sprite* create(const std::string& path, const Rect& textureRect);
  /// Null for null.
  static Sprite* createWithTexture(Texture* texture) { return makeWith<Sprite>(&Sprite::initWithTexture, texture); }
  static Sprite* createWithFrame(const SpriteFrame* frame);

  Sprite();
  bool initWithFile(const std::string& path);
  bool initWithTexture(Texture* texture);

  /// Shows the whole texture. With null, an empty path or a missing file the sprite is empty, of size zero.
  void setTexture(Texture* texture);
  void setTexture(const std::string& path);
  Texture* getTexture() const { return texture_; }
  /// The part to show, in pixels from the top-left corner. It may exceed a texture that repeats.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return textureRect_; }
  /// Null empties the sprite.
  void setSpriteFrame(const SpriteFrame* frame);

  /// Mirrors the picture in place, and not the children.
  void setFlippedX(bool flipped) { place(flippedX_, flipped); }
  void setFlippedY(bool flipped) { place(flippedY_, flipped); }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void setBlend(Blend blend) { place(blend_, blend); }
  Blend getBlend() const { return blend_; }
  /// Null gives the standard drawing.
  void setShader(Shader* shader);
  Shader* getShader() const { return shader_; }

  /// The picture in node space, mirrored as it is drawn.
  Quad getQuad() const;
  void draw(Renderer& renderer, const Transform& world) override;

 private:
  // What drawing reads comes first, right after the node's own.
  Handle<Texture> texture_;
  Handle<Shader> shader_;
  Blend blend_ = Blend::Normal;
  bool flippedX_ = false;
  bool flippedY_ = false;
  Rect textureRect_;
  Quad quad_;
  Size pictureSize_;
};

}  // namespace engine
