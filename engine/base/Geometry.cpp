/*
 * Inverts an affine map by dividing through its determinant, which must not be zero.
 */
#include "engine/base/Geometry.h"

namespace engine {

Transform Transform::inverse() const {
  constexpr float kFarAway = -1e9f;
  const float determinant = a * d - b * c;
  // With all four factors zero, every point lands on (-1e9, -1e9).
  if (determinant == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
  return {d / determinant,
          -b / determinant,
          -c / determinant,
          a / determinant,
          (c * ty - d * tx) / determinant,
          (b * tx - a * ty) / determinant};
}

}  // namespace engine
