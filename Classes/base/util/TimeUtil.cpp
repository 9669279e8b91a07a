/*
 * Converts between stamps, clock and date texts, and the wording of countdowns. Texts are cut into
 * numbers, set into a broken-down local time and turned into a stamp by mktime; the other
 * direction goes through localtime_r. Clock texts are split either at their colons, which allows
 * parts of any length, or at fixed positions, after a check of the length alone. Unit words come
 * from the language table.
 */
#include "Classes/base/util/TimeUtil.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr size_t kClockLength = 8;  // HH:MM:SS
constexpr size_t kDateLength = 19;  // YYYY-MM-DD HH:MM:SS
constexpr int kFirstTmYear = 1900;

int64_t now() { return static_cast<int64_t>(lumo::TimeUtil::getTimestamp()); }

std::tm localTime(int64_t stamp) {
  const std::time_t time = stamp;
  std::tm parts{};
  localtime_r(&time, &parts);
  return parts;
}

// `day` is a copy because mktime rewrites its argument. It also carries parts that are out of
// range, so 24:00:00 gives the midnight that ends the day.
int64_t stampAt(std::tm day, int hour, int minute, int second) {
  day.tm_hour = hour;
  day.tm_min = minute;
  day.tm_sec = second;
  // A negative value lets mktime work out whether summer time applies. A flag copied from another
  // hour of the day could shift the result by an hour.
  day.tm_isdst = -1;
  return std::mktime(&day);
}

// atoi stops at the first character that is no digit and gives 0 when there is no number.
// `position` may equal the text's length but not exceed it, or substr throws.
int numberAt(const std::string& text, size_t position, size_t length = std::string::npos) {
  return std::atoi(text.substr(position, length).c_str());
}

std::string unit(const char* name) { return Lang::get("view", "time", "label", name); }

}  // namespace

void TimeUtil::splitTimeByHMS(const std::string& clock, int& hours, int& minutes, int& seconds) {
  // One past "not found" is 0, which is how a missing part comes to repeat the leading number.
  const size_t minutesAt = clock.find(':') + 1;
  const size_t secondsAt = clock.find(':', minutesAt) + 1;
  hours = numberAt(clock, 0);
  minutes = numberAt(clock, minutesAt);
  seconds = numberAt(clock, secondsAt);
}

int64_t TimeUtil::getTimeByHMS(const std::string& clock, int64_t stamp) {
  int hours = 0, minutes = 0, seconds = 0;
  splitTimeByHMS(clock, hours, minutes, seconds);
  return stampAt(localTime(stamp), hours, minutes, seconds);
}

int64_t TimeUtil::getTimeByHMS(const std::string& clock) { return getTimeByHMS(clock, now()); }

bool TimeUtil::inRangeByHMS(int64_t stamp, std::span<const std::string> range) {
  // Both ends are set on the stamp's own day, so a range whose end is earlier than its start
  // matches nothing. The size is tested before either text is read.
  return range.size() >= 2 && getTimeByHMS(range[0], stamp) <= stamp && stamp <= getTimeByHMS(range[1], stamp);
}

int TimeUtil::getTime(int64_t stamp, int& hour, int& minute, int& second) {
  const std::tm time = localTime(stamp);
  hour = time.tm_hour;
  minute = time.tm_min;
  second = time.tm_sec;
  return hour;
}

int TimeUtil::getTimeWithDate(int64_t stamp, int& year, int& month, int& day) {
  const std::tm time = localTime(stamp);
  year = time.tm_year + kFirstTmYear;
  month = time.tm_mon + 1;
  day = time.tm_mday;
  return month;
}

std::string TimeUtil::getFormatTimeString(int seconds) {
  // Hours are not cut at 24. For 3725 seconds this gives 1 hour and 125 seconds over, so
  // "01:02:05"; 90000 gives "25:00:00".
  return formatText("%02d:%s", seconds / kSecondsPerHour, getFmtStrTimeMS(seconds % kSecondsPerHour));
}

void _getHMS(const std::string& clock, int& hours, int& minutes, int& seconds) {
  TimeUtil::splitTimeByHMS(clock, hours, minutes, seconds);
}

int TimeUtilGetHMSTimeStamp(const std::string& clock) {
  int hours = 0, minutes = 0, seconds = 0;
  TimeUtil::splitTimeByHMS(clock, hours, minutes, seconds);
  return _getHMSTimeStamp(hours, minutes, seconds);
}

int TimeUtilGetHMSTimeStamp(int64_t stamp) {
  const std::tm time = localTime(stamp);
  return _getHMSTimeStamp(time.tm_hour, time.tm_min, time.tm_sec);
}

int64_t TimeUtilGetHMSAbsTimeStamp(const std::string& clock) {
  if (clock.size() != kClockLength) return now();
  return stampAt(localTime(now()), numberAt(clock, 0, 2), numberAt(clock, 3, 2), numberAt(clock, 6, 2));
}

int64_t TimeUtilGetTimeStamp(const std::string& date) {
  if (date.size() != kDateLength) return 0;
  std::tm day{};
  // tm counts years from 1900 and months from 0, so 2016-05 is stored as 116 and 4.
  day.tm_year = numberAt(date, 0, 4) - kFirstTmYear;
  day.tm_mon = numberAt(date, 5, 2) - 1;
  day.tm_mday = numberAt(date, 8, 2);
  return stampAt(day, numberAt(date, 11, 2), numberAt(date, 14, 2), numberAt(date, 17, 2));
}

int TimeUtilGetWeek(int64_t stamp) { return localTime(stamp).tm_wday; }

uint64_t TimeUtilGetTimeStampAtferDay(uint64_t stamp, int days) {
  const auto start = rules::clampTo<int64_t>(stamp);
  // Taking off the seconds since midnight gives the start of the day: at 10:00:00 that is 36000.
  const int64_t midnight = rules::difference(start, TimeUtilGetHMSTimeStamp(start));
  // Subtracting a negative span adds it, held within the 64-bit range. With `days` 0 it is 86400
  // seconds, the next midnight. The product is taken in 64 bits because an int would overflow from
  // about 24855 days, and a negative result becomes 0.
  return rules::clampTo<uint64_t>(rules::difference(midnight, -(int64_t{days} + 1) * kSecondsPerDay));
}

std::string getFmtStrTimeMS(int seconds) {
  // Minutes run past 59 when an hour or more is passed: 3725 gives "62:05".
  return formatText("%02d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

std::string getFmtStrTimeHM(int64_t stamp) {
  const std::tm time = localTime(stamp);
  return formatText("%02d:%02d", time.tm_hour, time.tm_min);
}

std::string TimeUtilgetFmtStrTimeDHMS(int seconds) {
  return std::to_string(seconds / kSecondsPerDay) + unit("day") +
         TimeUtil::getFormatTimeString(seconds % kSecondsPerDay);
}

std::string TimeUtilGetTimeCount(int64_t stamp) {
  // The lower bound makes a stamp from a few seconds ago, or from the future, read as one minute.
  // Units are cut down, not rounded: 7199 seconds is one hour.
  const int64_t elapsed = std::max<int64_t>(rules::difference(now(), stamp), kSecondsPerMinute);
  if (elapsed < kSecondsPerHour) return std::to_string(elapsed / kSecondsPerMinute) + unit("min");
  if (elapsed < kSecondsPerDay) return std::to_string(elapsed / kSecondsPerHour) + unit("hour");
  return std::to_string(elapsed / kSecondsPerDay) + unit("day");
}

std::string TimeUtilGetCnYMDH(const std::string& date) {
  if (date.size() != kDateLength) return {};
  const auto part = [&](size_t position, size_t length, const char* name) {
    // Passing through a number drops leading zeros, so month "05" is shown as 5.
    return std::to_string(numberAt(date, position, length)) + Lang::get("view", "time", "fmt", name);
  };
  return part(0, 4, "year") + part(5, 2, "mon") + part(8, 2, "day") + part(11, 2, "hour");
}

}  // namespace velmora
