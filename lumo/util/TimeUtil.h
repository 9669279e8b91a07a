#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

namespace lumo {

/// The server clock, which every countdown, opening time and day change reads: the last time that the server
/// reported plus the wall-clock time since. Until the first report it is the device's own time. Main thread only.
class TimeUtil {
 public:
  /// The last second that a calendar of four-digit years shows (9999-12-31 23:59:59 UTC). A server time beyond it,
  /// such as the largest numbers read as negative ones, is no clock's.
  static constexpr uint64_t kLatestReadable = 253'402'300'799;

  /// Takes the server's time. One beyond `kLatestReadable` is refused and logged, and the clock keeps its reading.
  static bool setTimeStamp(uint64_t seconds);
  /// The server time in seconds since the Unix epoch.
  static uint64_t getTimestamp();
  /// The server's today at the local time of day "H:M:S". Missing numbers count as 0, large ones roll over.
  static int64_t getTimestamp(std::string_view timeOfDay);
  /// The server time, broken down in the local time zone.
  static std::tm getTime();
  /// As getTime(), with the full year and months from 1. Null pointers are skipped.
  static void getTimeDetail(int* year, int* month, int* day, int* hour, int* minute, int* second);

  /// Splits a duration. Null pointers are skipped.
  static void convertSecondsToTime(int seconds, int* hours, int* minutes, int* secs);
  /// The device's own time, without the server's offset.
  static int64_t getLocalTimestamp();
  /// Reads a local "Y-M-D" or "Y-M-D h-m-s"; 0 when there is no date.
  static int64_t convertToTimeStamp(std::string_view text);
};

}  // namespace lumo
