#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velmora {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

/// Clock texts ("9:05:00"), date texts ("2016-05-01 08:30:00") and countdowns. Stamps are seconds since the epoch,
/// "now" is the server's, and days and hours are those of the device's time zone.
class TimeUtil {
 public:
  /// A missing part repeats the leading number: "12:30" gives 12, 30, 12.
  static void splitTimeByHMS(const std::string& clock, int& hours, int& minutes, int& seconds);

  /// The stamp of that clock time, on the day of `stamp` or today.
  static int64_t getTimeByHMS(const std::string& clock, int64_t stamp);
  static int64_t getTimeByHMS(const std::string& clock);

  /// Whether the stamp lies between two clock texts of its own day, both included.
  static bool inRangeByHMS(int64_t stamp, std::span<const std::string> range);

  /// Also returns the hour.
  static int getTime(int64_t stamp, int& hour, int& minute, int& second);
  /// Also returns the month (1 to 12).
  static int getTimeWithDate(int64_t stamp, int& year, int& month, int& day);

  /// "01:02:05"
  static std::string getFormatTimeString(int seconds);
};

void _getHMS(const std::string& clock, int& hours, int& minutes, int& seconds);
constexpr int _getHMSTimeStamp(int hours, int minutes, int seconds) {
  return hours * kSecondsPerHour + minutes * kSecondsPerMinute + seconds;
}

/// Seconds since midnight.
int TimeUtilGetHMSTimeStamp(const std::string& clock);
int TimeUtilGetHMSTimeStamp(int64_t stamp);

/// Today at a clock text of exactly eight characters; now for any other text.
int64_t TimeUtilGetHMSAbsTimeStamp(const std::string& clock);
/// The stamp of a date text; 0 for a text of another length.
int64_t TimeUtilGetTimeStamp(const std::string& date);
/// 0 is Sunday.
int TimeUtilGetWeek(int64_t stamp);
/// The midnight that ends the stamp's day, `days` days later.
uint64_t TimeUtilGetTimeStampAtferDay(uint64_t stamp, int days);

/// "02:05" for a length of time.
std::string getFmtStrTimeMS(int seconds);
/// "18:30" for a stamp.
std::string getFmtStrTimeHM(int64_t stamp);
/// Days with their unit, then "01:01:01".
std::string TimeUtilgetFmtStrTimeDHMS(int seconds);
/// The time since the stamp in its largest unit, at least one minute.
std::string TimeUtilGetTimeCount(int64_t stamp);
/// Year, month, day and hour of a date text, each with its unit; empty for a text of another length.
std::string TimeUtilGetCnYMDH(const std::string& date);

}  // namespace velmora
