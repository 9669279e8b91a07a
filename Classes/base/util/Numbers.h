#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace velmora::rules {

/// `value` cut toward zero. Beyond the integer's range it gives the nearest end, and for NaN 0.
template <class Integer, class Real>
constexpr Integer truncate(Real value) {
  using Limits = std::numeric_limits<Integer>;
  if (value >= static_cast<Real>(Limits::max())) return Limits::max();
  if (value > static_cast<Real>(Limits::min())) return static_cast<Integer>(value);
  return value <= static_cast<Real>(Limits::min()) ? Limits::min() : 0;
}

/// `value` in another integer type; beyond its range, the nearest end.
template <class To, class From>
constexpr To clampTo(From value) {
  using Limits = std::numeric_limits<To>;
  if (std::cmp_less(value, Limits::min())) return Limits::min();
  if (std::cmp_greater(value, Limits::max())) return Limits::max();
  return static_cast<To>(value);
}

/// a - b, held at the ends of the 64-bit range where it would overflow.
constexpr int64_t difference(int64_t a, int64_t b) {
  int64_t result = 0;
  if (!__builtin_sub_overflow(a, b, &result)) return result;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

/// a + b, held at the ends of the 64-bit range where it would overflow.
constexpr int64_t sum(int64_t a, int64_t b) {
  int64_t result = 0;
  if (!__builtin_add_overflow(a, b, &result)) return result;
  return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

/// What is left of `total` once `used` of it is gone: from 0 to `total`, and 0 for a total below 0. Each count is
/// taken in its own type, so that a count read as unsigned stays as large as it came, however far past the total.
template <class Used, class Total>
constexpr int64_t remaining(Used used, Total total) {
  static_assert(std::is_integral_v<Used> && std::is_integral_v<Total>);
  if (std::cmp_less_equal(total, 0) || std::cmp_greater_equal(used, total)) return 0;
  const auto whole = clampTo<int64_t>(total);
  return whole - std::clamp(clampTo<int64_t>(used), int64_t{0}, whole);
}

/// "left/total", for a count of uses that a limit allows.
template <class Used, class Total>
std::string leftOfTotal(Used used, Total total) {
  return std::to_string(remaining(used, total)) + "/" + std::to_string(total);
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
