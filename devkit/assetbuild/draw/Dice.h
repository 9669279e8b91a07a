#pragma once

#include <random>

namespace assetbuild {

/// Seeded random numbers that come out the same with every standard library.
class Dice {
 public:
  explicit Dice(double seed) : engine_(static_cast<unsigned>(static_cast<long>(seed))) {}

  double between(double low, double high) { return low + (high - low) * (static_cast<double>(engine_()) / 0x1p32); }
  /// From 0 to `count` - 1.
  int below(int count) { return static_cast<int>(between(0, count)); }

 private:
  std::mt19937 engine_;
};

}  // namespace assetbuild
