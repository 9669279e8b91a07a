#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
/// Swings a tenth of the way beyond the end.
constexpr float kOvershoot = 1.70158f;
/// The same tenth when the curve is squeezed into half of the way.
constexpr float kHalfWayOvershoot = kOvershoot * 1.525f;

float back(float t, float overshoot) { return t * t * (t + overshoot * (t - 1)); }

}  // namespace

float sineIn(float t) { return 1 - sineOut(1 - t); }
float sineOut(float t) { return std::sin(t * kHalfPi); }
float sineInOut(float t) { return t < 0.5f ? sineIn(2 * t) / 2 : 1 - sineIn(2 - 2 * t) / 2; }

float backIn(float t) { return back(t, kOvershoot); }
float backOut(float t) { return 1 - backIn(1 - t); }
float backInOut(float t) {
  return t < 0.5f ? back(2 * t, kHalfWayOvershoot) / 2 : 1 - back(2 - 2 * t, kHalfWayOvershoot) / 2;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

/// A fall and three rebounds, each a quarter as high as the one before. Time is counted in falls.
float bounceOut(float t) {
  const float time = t * 2.75f;
  const auto arc = [time](float peakTime, float height) { return 1 - height + (time - peakTime) * (time - peakTime); };
  if (time < 1) return arc(0, 1);
  if (time < 2) return arc(1.5f, 1 / 4.f);
  if (time < 2.5f) return arc(2.25f, 1 / 16.f);
  return arc(2.625f, 1 / 64.f);
}

}  // namespace engine::ease
