#pragma once

#include <array>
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
  using DrawnFromSettings = Sprite;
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
  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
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
  /// Places the corners as they are drawn, mirrored or not.
  void placeCorners();

  // What drawing reads comes first, right after the node's own, and takes few cache lines: a frame of many moving
  // sprites reads them all.
  Handle<Texture> texture_;
  Handle<Shader> shader_;
  Blend blend_ = Blend::Normal;
  bool flippedX_ = false;
  bool flippedY_ = false;
  /// Whether there is a picture to draw.
  bool showing_ = false;
  /// The picture is an upright rectangle in node space, its corners white; these are the left and right x and the
  /// lower and upper y of its corners as drawn, counter-clockwise from the lower left.
  float firstX_ = 0, secondX_ = 0, lowerY_ = 0, upperY_ = 0;
  std::array<Vec2, 4> texCoords_{};

  // Then what only setters read.
  Rect textureRect_;
  /// The lower-left and the upper-right corner of the picture before mirroring.
  Vec2 least_;
  Vec2 most_;
  Size pictureSize_;
};

}  // namespace engine
