#pragma once

#include <cstdint>

namespace velmora {

/// The Park–Miller minimal standard generator. The server replays a battle from its seeds, so seeding and every draw
/// are fixed to the bit.
class Random {
 public:
  explicit constexpr Random(uint32_t seed) : state_(legalState(seed)), seed_(state_) {}

  /// The next state, in 1 … 2^31 − 2.
  constexpr int rand() {
    state_ = static_cast<uint32_t>(uint64_t{state_} * kMultiplier % kModulus);
    return static_cast<int>(state_);
  }

  /// A number in 0 … n − 1. Every draw advances the state once, also with a bound of 0, which gives 0.
  constexpr int rand(uint32_t n) {
    const auto state = static_cast<uint32_t>(rand());
    return n == 0 ? 0 : static_cast<int>(state % n);
  }

  constexpr int uniform(int n) { return rand(static_cast<uint32_t>(n)); }

  constexpr uint32_t getState() const { return state_; }
  /// The state right after seeding.
  constexpr uint32_t getSeed() const { return seed_; }

 private:
  static constexpr uint32_t kMultiplier = 16807;
  static constexpr uint32_t kModulus = 0x7fffffff;

  static constexpr uint32_t legalState(uint32_t seed) {
    const uint32_t low = seed & kModulus;
    return low == 0 || low == kModulus ? 1 : low;
  }

  uint32_t state_;
  uint32_t seed_;
};

}  // namespace velmora
