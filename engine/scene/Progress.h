#pragma once

#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

/// Reveals a percentage of a sprite's picture, as a clock hand sweeps or as a bar grows. Anchored in its middle. The
/// sprite is not a child; its colour and opacity multiply this node's.
class Progress : public Node {
 public:
  enum class Type { Radial = 0, Bar = 1 };

  /// Without a sprite it shows nothing.
  static Progress* create(Sprite* sprite);
  Progress();

  /// The content size becomes the sprite's.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  /// Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }

  /// A radial sweep starts at twelve o'clock and runs clockwise, or counter-clockwise when reversed.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  /// The centre of the sweep, or the point that a bar grows from, as a fraction of the picture. (0.5, 0.5) at first.
  void setMidpoint(Vec2 midpoint);
  Vec2 getMidpoint() const { return midpoint_; }
  /// How much of a bar's width and height depends on the percentage: (1, 0) grows sideways only. (1, 1) at first.
  void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }
  Vec2 getBarChangeRate() const { return barChangeRate_; }

  void draw(Renderer& renderer, const Transform& world) override;

 private:
  Handle<Sprite> sprite_;
  Type type_ = Type::Radial;
  float percentage_ = 0;
  bool reverse_ = false;
  Vec2 midpoint_ = kAnchorMiddle;
  Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
