#pragma once

#include <cmath>
#include <string_view>

namespace lumo {

/// Small numeric helpers.
class MathUtil {
 public:
  /// A uniform integer between the two bounds, both included, in either order. Seeds itself on first use.
  static int random(int a, int b);
  /// Has the draws from here on follow this seed, the same every time: two runs that are to be compared, one with
  /// another, draw the same numbers.
  static void seed(long value);
  /// Whether the dotted version `a` is newer than `b`: 1.2.10 is newer than 1.2.9, and 1.0 newer than 1.
  static bool compareVersion(std::string_view a, std::string_view b);
  static bool cmpFloat(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }
};

}  // namespace lumo
