#include "engine/base/Geometry.h"

namespace engine {

Rect Transform::apply(const Rect& rect) const {
  const Vec2 corner = apply(rect.origin);
  const Vec2 across = Vec2(a, b) * rect.size.width;
  const Vec2 up = Vec2(c, d) * rect.size.height;
  return {corner.x + std::min(0.f, across.x) + std::min(0.f, up.x),
          corner.y + std::min(0.f, across.y) + std::min(0.f, up.y), std::abs(across.x) + std::abs(up.x),
          std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::inverse() const {
  constexpr float kFarAway = -1e9f;
  const float determinant = a * d - b * c;
  if (determinant == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
  return {d / determinant,
          -b / determinant,
          -c / determinant,
          a / determinant,
          (c * ty - d * tx) / determinant,
          (b * tx - a * ty) / determinant};
}

}  // namespace engine
