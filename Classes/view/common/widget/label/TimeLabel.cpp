/*
 * Turns two time stamps into a text that is renewed every second. setEndTime starts the timer and
 * each tick runs updateTime, which formats the seconds and reports the text. Once the later of the
 * two stamps is reached, it stops the timer and reports the end.
 */
#include "Classes/view/common/widget/label/TimeLabel.h"

#include <algorithm>
#include <limits>

#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/view/common/screen/Countdown.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr std::string_view kRefreshKey = "update_time";

TimeLabel::ShowType parseShowType(const std::string& word) {
  using enum TimeLabel::ShowType;
  return word == "dhms" ? DHMS : word == "ms" ? MS : word == "s" ? S : HMS;
}

}  // namespace

void TimeLabel::setEndTime(uint64_t stamp) {
  endTime_ = stamp;
  // Scheduled before the refresh, because updateTime takes the timer off again when the time is up
  // already.
  schedule(kRefreshKey, 1, [this](float) { updateTime(); });
  updateTime();
}

void TimeLabel::setTimeRange(uint64_t begin, uint64_t end) {
  // The begin goes first: setEndTime refreshes at once and reads both.
  setBeginTime(begin);
  setEndTime(end);
}

void TimeLabel::countDownTo(uint64_t deadline) {
  // Deadline 100 at time 40 gives the range (100, 40), which counts down from 60; at time 130 it
  // gives (100, 100), which stands at 0 and is over.
  setTimeRange(deadline, std::min<uint64_t>(deadline, lumo::TimeUtil::getTimestamp()));
}

void TimeLabel::updateTime() {
  // A callback may let go of the label, which must outlast this call.
  const engine::Handle<TimeLabel> keepAlive(this);
  // Stamps beyond the 64-bit signed range lie in the far future.
  const auto now = rules::clampTo<int64_t>(lumo::TimeUtil::getTimestamp());
  const auto begin = rules::clampTo<int64_t>(beginTime_);
  const auto end = rules::clampTo<int64_t>(endTime_);
  // The range (100, 160) gives 30 at time 130 and stays at 60 from 160 on.
  const int seconds = begin <= end ? secondsBetween(begin, std::min(now, end)) : secondsBetween(now, begin);

  const std::string text = getFmtStrTime(seconds);
  setText(text);
  if (const auto callback = textChangeCallfunc_) callback(this, seconds, text);

  // Read afresh: the callback may have set another range.
  if (std::cmp_less(now, std::max(beginTime_, endTime_))) return;
  // Done before the callback, so that a range set in there keeps its new timer.
  unschedule(kRefreshKey);
  if (const auto callback = overCallfunc_) callback(this);
}

std::string TimeLabel::getFmtStrTime(int seconds) const {
  switch (showType_) {
    case ShowType::DHMS: return TimeUtilgetFmtStrTimeDHMS(seconds);
    case ShowType::HMS: return TimeUtil::getFormatTimeString(seconds);
    case ShowType::MS: return getFmtStrTimeMS(seconds);
    case ShowType::S: return std::to_string(seconds);
  }
  return {};
}

void TimeLabel::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  Label::parseAttr(names, values);
  lumo::mentionAttributes("showtype|range");
  // Read before the range, which refreshes at once in the chosen format.
  if (const std::string* word = lumo::findAttr(names, values, "showtype")) setShowType(parseShowType(*word));
  if (const std::string* list = lumo::findAttr(names, values, "range")) {
    const std::vector<int> range = CfgUtil::readIntList(*list);
    if (range.size() == 2) setTimeRange(range[0], range[1]);
  }
}

}  // namespace velmora
