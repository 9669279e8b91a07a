#pragma once

namespace velmora::rules {

/// A stretch of every day, in seconds since local midnight; the end is not part of it.
struct DailyWindow {
  int start = 0;
  int end = 0;

  bool contains(int secondOfDay) const { return secondOfDay >= start && secondOfDay < end; }
};

}  // namespace velmora::rules
