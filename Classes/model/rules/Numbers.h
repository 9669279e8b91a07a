#pragma once

#include <algorithm>
#include <limits>

namespace velmora::rules {

/// `value` cut toward zero. Beyond the integer's range it gives the nearest end, and for NaN 0.
template <class Integer, class Real>
constexpr Integer truncate(Real value) {
  using Limits = std::numeric_limits<Integer>;
  if (value >= static_cast<Real>(Limits::max())) return Limits::max();
  if (value > static_cast<Real>(Limits::min())) return static_cast<Integer>(value);
  return value <= static_cast<Real>(Limits::min()) ? Limits::min() : 0;
}

/// part / whole, or `fallback` when the whole is 0.
constexpr float safeRatio(double part, double whole, float fallback = 0.0F) {
  return whole == 0 ? fallback : static_cast<float>(part / whole);
}

/// The whole percent that `part` is of `whole`, from 0 to 100; `fallback` when the whole is 0.
constexpr int percentOf(double part, double whole, int fallback = 0) {
  return whole == 0 ? fallback : std::clamp(truncate<int>(part * 100 / whole), 0, 100);
}

}  // namespace velmora::rules
