/*
 * Keeps the server's time as the last value received plus the device time that has passed since.
 * The calendar functions read that clock through getTime(), in the device's time zone, while
 * getLocalTimestamp() ignores the server. Texts become timestamps by way of three-number lists and
 * mktime.
 */
#include "lumo/util/TimeUtil.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "lumo/util/StringUtil.h"

namespace lumo {
namespace {

constexpr int kFirstYear = 1900;  // std::tm counts years from here
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

// While both values are still 0, getTimestamp() returns the device clock's own reading.
uint64_t serverTime = 0;
std::chrono::nanoseconds serverTimeSetAt{0};

std::chrono::nanoseconds deviceTime() { return engine::Clock::now().time_since_epoch(); }

int64_t wholeSeconds(std::chrono::nanoseconds time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time).count();
}

// Null targets are skipped, so a caller can ask for just the fields it needs.
void store(int* target, int value) {
  if (target) *target = value;
}

std::vector<int> threeNumbers(std::string_view text, std::string_view separator) {
  std::vector<int> numbers;
  StringUtil::split2i(text, separator, &numbers);
  // Pads missing numbers with 0 and drops surplus ones: "12:30" becomes 12, 30, 0.
  numbers.resize(3);
  return numbers;
}

int64_t atTimeOfDay(std::tm date, const std::vector<int>& hms) {
  date.tm_hour = hms[0];
  date.tm_min = hms[1];
  date.tm_sec = hms[2];
  date.tm_isdst = 0;
  // mktime reads the fields as local time and carries excess over: "24:00:00" gives midnight of
  // the next day.
  return std::mktime(&date);
}

}  // namespace

bool TimeUtil::setTimeStamp(uint64_t seconds) {
  if (seconds > kLatestReadable) {
    engine::logWarning("the server's time %llu is no clock's, and the clock keeps %llu",
                       static_cast<unsigned long long>(seconds), static_cast<unsigned long long>(getTimestamp()));
    return false;
  }
  serverTime = seconds;
  serverTimeSetAt = deviceTime();
  return true;
}

// With 1000 stored when the device clock read 50 s, a reading of 60 s gives 1010.
uint64_t TimeUtil::getTimestamp() { return serverTime + wholeSeconds(deviceTime() - serverTimeSetAt); }

int64_t TimeUtil::getTimestamp(std::string_view timeOfDay) {
  return atTimeOfDay(getTime(), threeNumbers(timeOfDay, ":"));
}

std::tm TimeUtil::getTime() {
  const auto now = static_cast<std::time_t>(getTimestamp());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void TimeUtil::getTimeDetail(int* year, int* month, int* day, int* hour, int* minute, int* second) {
  const std::tm now = getTime();
  store(year, now.tm_year + kFirstYear);
  store(month, now.tm_mon + 1);
  store(day, now.tm_mday);
  store(hour, now.tm_hour);
  store(minute, now.tm_min);
  store(second, now.tm_sec);
}

void TimeUtil::convertSecondsToTime(int seconds, int* hours, int* minutes, int* secs) {
  // 3725 seconds give 1, 2 and 5. Hours do not wrap at a day: 90000 seconds are 25 hours.
  store(hours, seconds / kSecondsPerHour);
  store(minutes, seconds % kSecondsPerHour / kSecondsPerMinute);
  store(secs, seconds % kSecondsPerMinute);
}

int64_t TimeUtil::getLocalTimestamp() { return wholeSeconds(deviceTime()); }

int64_t TimeUtil::convertToTimeStamp(std::string_view text) {
  std::string singleSpaced(text);
  // replace() repeats until no double space is left, so a run of any length shrinks to one space
  // and the split yields no empty piece between date and time.
  StringUtil::replace(&singleSpaced, "  ", " ");
  std::vector<std::string> pieces;
  StringUtil::split(singleSpaced, " ", &pieces);
  // A leading space makes the first piece empty, and such a text gives 0 just as an empty one
  // does.
  if (pieces.empty() || pieces[0].empty()) return 0;

  const std::vector<int> ymd = threeNumbers(pieces[0], "-");
  std::tm date{};
  // The year is held at 1900 or later and a missing month counts as January, which keeps both
  // fields from going negative.
  date.tm_year = std::max(ymd[0], kFirstYear) - kFirstYear;
  date.tm_mon = std::max(ymd[1], 1) - 1;
  date.tm_mday = ymd[2];
  // Both halves use dashes, as in "2024-05-06 07-08-09". Without exactly two pieces the time is
  // 00:00:00.
  return atTimeOfDay(date, threeNumbers(pieces.size() == 2 ? pieces[1] : "", "-"));
}

}  // namespace lumo
