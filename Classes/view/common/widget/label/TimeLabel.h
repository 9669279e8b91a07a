#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lumo/widget/Label.h"

namespace velmora {

/// A running time on the server's clock, refreshed every second ("timelabel").
///
/// With the begin at or before the end it counts up from the begin and stops at the end. With the begin after the end
/// it counts down to the *begin*: `setTimeRange(deadline, 0)`.
class TimeLabel : public lumo::Label {
 public:
  enum class ShowType { DHMS = 0, HMS = 1, MS = 2, S = 3 };
  using OverCallfunc = std::function<void(TimeLabel*)>;
  using TextChangeCallfunc = std::function<void(TimeLabel*, int seconds, const std::string& text)>;

  static TimeLabel* create() { return engine::make<TimeLabel>(); }

  /// Applies from the next refresh on.
  void setShowType(ShowType type) { showType_ = type; }
  void setBeginTime(uint64_t stamp) { beginTime_ = stamp; }
  /// Refreshes at once and runs from then on. A time that is up already reports so before this returns.
  void setEndTime(uint64_t stamp);
  void setTimeRange(uint64_t begin, uint64_t end);
  /// Counts the seconds left until the deadline down, and rests at 0 once it has passed, reporting the end at once.
  /// (`setTimeRange(deadline, now)` would count the time since a deadline that has passed up instead.)
  void countDownTo(uint64_t deadline);

  /// Called once when the time is up. The last text stays.
  void setCallfuncOver(OverCallfunc callback) { overCallfunc_ = std::move(callback); }
  /// Called after every refresh.
  void setCallfuncTextChange(TextChangeCallfunc callback) { textChangeCallfunc_ = std::move(callback); }

  /// One refresh.
  void updateTime();
  std::string getFmtStrTime(int seconds) const;

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;

 private:
  uint64_t beginTime_ = 0;
  uint64_t endTime_ = 0;
  ShowType showType_ = ShowType::HMS;
  OverCallfunc overCallfunc_;
  TextChangeCallfunc textChangeCallfunc_;
};

}  // namespace velmora
