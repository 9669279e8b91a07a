#pragma once

#include <functional>

namespace engine {

/// Receives the scaled seconds since its previous call, or since it was scheduled.
using ScheduleCallback = std::function<void(float seconds)>;

/// Whether a sum of frame times has reached a span; 45 frames of 1/45 s make a second although their floats fall short.
constexpr bool hasElapsed(double elapsed, double span) { return elapsed >= span * (1 - 1e-6); }

/// When a scheduled callback runs: `{.interval = 1, .repeat = 2}` calls it three times, a second apart.
struct Timing {
  static constexpr unsigned kForever = ~0u;

  /// Seconds between calls. There is at most one call a frame.
  float interval = 0;
  /// Calls after the first.
  unsigned repeat = kForever;
  /// When above 0, the wait for the first call in place of the interval.
  float delay = 0;
  /// Waits for its target to be resumed.
  bool paused = false;
};

}  // namespace engine
