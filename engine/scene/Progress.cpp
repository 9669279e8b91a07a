/*
 * Cuts a shape out of the unit square for the current percentage, then maps each corner onto the
 * sprite's quad, which yields position and texture coordinate together, so the picture is
 * uncovered rather than stretched. Setters only store values, and `draw` rebuilds the shape from
 * them. As the class overrides `draw` without naming itself in `DrawnFromSettings`, it is drawn
 * afresh every frame, so its own setters need not call `changed()`.
 */
#include "engine/scene/Progress.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

// Shapes are worked out in the unit square, and then laid over the sprite's picture.
namespace engine {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

/// The bar grows from the midpoint, and is pushed back where it would leave the square.
std::vector<Quad> barShape(float fraction, Vec2 midpoint, Vec2 changeRate) {
  // A rate of 0 keeps the side at full length, and 1 makes it follow the fraction: at fraction
  // 0.25, rate 0.5 gives 1 - 0.5 + 0.125 = 0.625.
  const auto length = [&](float rate) { return std::clamp(1 - rate + fraction * rate, 0.f, 1.f); };
  const Size size(length(changeRate.x), length(changeRate.y));
  if (size.isEmpty()) return {};
  return {Quad::fromRect({{std::clamp(midpoint.x - size.width / 2, 0.f, 1 - size.width),
                           std::clamp(midpoint.y - size.height / 2, 0.f, 1 - size.height)},
                          size})};
}

/// Where a hand from `centre` leaves the square, at an angle clockwise from twelve o'clock.
Vec2 handTip(Vec2 centre, float angle) {
  const Vec2 direction(std::sin(angle), std::cos(angle));
  // An axis the hand does not move along is never reached; infinity leaves the choice to the other
  // axis.
  const auto reach = [](float from, float step) { return step == 0 ? INFINITY : ((step > 0 ? 1 : 0) - from) / step; };
  return centre + direction * std::min(reach(centre.x, direction.x), reach(centre.y, direction.y));
}

std::vector<Quad> sweepShape(float fraction, Vec2 centre, bool reverse) {
  if (fraction <= 0) return {};
  if (fraction >= 1) return {Quad::fromRect({0, 0, 1, 1})};
  // The sweep is always computed clockwise: the centre is mirrored here, and `place` mirrors every
  // point back.
  if (reverse) centre.x = 1 - centre.x;

  const float sweep = fraction * kFullTurn;
  std::vector<Vec2> rim{{centre.x, 1}};
  for (const Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
    const float fromTwelve = std::atan2(std::abs(corner.x - centre.x), corner.y - centre.y);
    // Corners come in clockwise order. The angle ignores the side, so left ones are subtracted
    // from a full turn. From the middle at fraction 0.5, the two right corners pass and the hand
    // ends at (0.5, 0), giving three triangles.
    if ((corner.x == 1 ? fromTwelve : kFullTurn - fromTwelve) < sweep) rim.push_back(corner);
  }
  rim.push_back(handTip(centre, sweep));

  const auto place = [&](Vec2 point) { return Vertex{{reverse ? 1 - point.x : point.x, point.y}}; };
  std::vector<Quad> fan;
  for (size_t index = 1; index < rim.size(); ++index) {
    fan.push_back(Quad::fromTriangle(place(centre), place(rim[index - 1]), place(rim[index])));
  }
  return fan;
}

/// The picture's vertex at a fraction of its width and height as shown.
Vertex sample(const Sprite& sprite, const Quad& picture, Vec2 at) {
  if (sprite.isFlippedX()) at.x = 1 - at.x;
  if (sprite.isFlippedY()) at.y = 1 - at.y;
  const auto blend = [&](Vec2 Vertex::*field) {
    const auto& [origin, right, opposite, above] = picture.corners;
    // Two edges from the origin suffice, which takes the picture to be a parallelogram.
    return origin.*field + (right.*field - origin.*field) * at.x + (above.*field - origin.*field) * at.y;
  };
  return {blend(&Vertex::position), blend(&Vertex::texCoord)};
}

}  // namespace

Progress* Progress::create(Sprite* sprite) {
  auto* progress = make<Progress>();
  progress->setSprite(sprite);
  return progress;
}

Progress::Progress() { Node::setAnchorPoint(kAnchorMiddle); }

void Progress::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  Node::setContentSize(sprite ? sprite->getContentSize() : Size());
}

void Progress::setPercentage(float percentage) {
  // NaN is caught first because `clamp` would let it through.
  percentage_ = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.f, 100.f);
}

void Progress::setMidpoint(Vec2 midpoint) {
  midpoint_ = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

void Progress::draw(Renderer& renderer, const Transform& world) {
  if (!sprite_ || !sprite_->getTexture()) return;
  const float fraction = percentage_ / 100;
  std::vector<Quad> shape =
      type_ == Type::Bar ? barShape(fraction, midpoint_, barChangeRate_) : sweepShape(fraction, midpoint_, reverse_);

  const Quad picture = sprite_->getQuad();
  for (Quad& quad : shape) {
    for (Vertex& corner : quad.corners) corner = sample(*sprite_, picture, corner.position);
  }
  renderer.addQuads({sprite_->getTexture(), sprite_->getShader(), sprite_->getBlend()}, world, shape,
                    getDisplayedColor() * sprite_->getDisplayedColor());
}

}  // namespace engine
