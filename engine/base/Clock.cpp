/*
 * Answers each request for the time from the system's clocks or, while a `ManualClock` exists,
 * from two stored times. The switch and both times are atomics shared by the whole process, so
 * readers take no lock.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <cassert>

namespace engine {
namespace {

std::atomic<bool> isManual{false};
std::atomic<Clock::WallTime> manualWallTime;
std::atomic<Clock::SteadyTime> manualSteadyTime;

}  // namespace

Clock::WallTime Clock::now() { return isManual ? manualWallTime.load() : std::chrono::system_clock::now(); }

Clock::SteadyTime Clock::steadyNow() { return isManual ? manualSteadyTime.load() : std::chrono::steady_clock::now(); }

// Floor rounds down before 1970 as well: half a second before it gives -1, not 0.
int64_t Clock::nowSeconds() { return std::chrono::floor<std::chrono::seconds>(now().time_since_epoch()).count(); }

int64_t Clock::nowMilliseconds() {
  return std::chrono::floor<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

ManualClock::ManualClock(Clock::WallTime start) {
  // The destructor of either of two manual clocks would bring the system's clocks back for both.
  assert(!isManual);
  manualWallTime = start;
  manualSteadyTime = std::chrono::steady_clock::now();
  // Set last, so that a reader who sees the switch on also finds both start times stored.
  isManual = true;
}

ManualClock::ManualClock(int64_t secondsSince1970)
    : ManualClock(Clock::WallTime(std::chrono::seconds(secondsSince1970))) {}

ManualClock::~ManualClock() { isManual = false; }

void ManualClock::advance(std::chrono::duration<double> time) {
  // Rounded once and added to both, so the clocks move by exactly the same step: 0.25 s is
  // 250,000,000 ns.
  const auto step = std::chrono::round<std::chrono::nanoseconds>(time);
  manualWallTime = manualWallTime.load() + step;
  manualSteadyTime = manualSteadyTime.load() + step;
}

void ManualClock::setWallTime(Clock::WallTime time) { manualWallTime = time; }

}  // namespace engine
