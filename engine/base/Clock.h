#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The one source of wall time and steady time, readable from any thread. It follows the system's clocks unless a
/// `ManualClock` exists.
class Clock {
 public:
  using WallTime = std::chrono::system_clock::time_point;
  using SteadyTime = std::chrono::steady_clock::time_point;

  static WallTime now();
  static SteadyTime steadyNow();
  /// Wall time since 1970.
  static int64_t nowSeconds();
  static int64_t nowMilliseconds();
};

/// Replaces the system's clocks for as long as it lives: time then moves only when told to. One at a time.
class ManualClock {
 public:
  explicit ManualClock(Clock::WallTime start = std::chrono::system_clock::now());
  explicit ManualClock(int64_t secondsSince1970);
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  ~ManualClock();

  /// Moves both clocks.
  void advance(std::chrono::duration<double> time);
  void advance(double seconds) { advance(std::chrono::duration<double>(seconds)); }
  /// Moves the wall clock alone, as a user does in the device's settings.
  void setWallTime(Clock::WallTime time);
};

}  // namespace engine
