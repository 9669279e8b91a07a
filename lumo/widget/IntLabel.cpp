/*
 * Counts by rewriting the label's text from a scheduled step until the duration has passed. The
 * text itself holds the current number, so a new count begins from what is shown.
 */
#include "lumo/widget/IntLabel.h"

#include <algorithm>
#include <cstdlib>

namespace lumo {
namespace {

constexpr std::string_view kCountKey = "IntLabel_count";

}  // namespace

bool IntLabel::init() {
  if (!Label::init()) return false;
  widgetType_ = WidgetType::IntLabel;
  return true;
}

bool IntLabel::init(int number, const std::string& fontName, int fontSize) {
  if (!Label::init(std::to_string(number), fontName, fontSize)) return false;
  widgetType_ = WidgetType::IntLabel;
  return true;
}

void IntLabel::setNumber(int number) {
  // Must come before `getNumber`, so that the new count starts from the old target and not from a
  // number halfway.
  if (isScheduled(kCountKey)) setToString(target_);
  elapsed_ = 0;
  // A copy, so that `setDuration` cannot disturb a running count.
  runDuration_ = duration_;
  start_ = getNumber();
  target_ = number;
  schedule(kCountKey, 0, [this](float dt) { step(dt); });
}

void IntLabel::stopCount() { unschedule(kCountKey); }

int IntLabel::getNumber() const { return std::atoi(getString().c_str()); }

void IntLabel::step(float dt) {
  elapsed_ += dt;
  // Also ends a count of zero duration at its first step, before the division below.
  if (elapsed_ >= runDuration_) {
    stopCount();
    setToString(target_);  // exactly: a float cannot hold every large number
    return;
  }
  // From 100 to 200, a quarter of the way gives 125. The difference is taken in 64 bits because
  // two distant ints can overflow 32, and the clamp holds float rounding between the ends,
  // whichever is greater.
  const auto value = static_cast<int64_t>(start_ + elapsed_ / runDuration_ * (int64_t{target_} - start_));
  setToString(static_cast<int>(std::clamp<int64_t>(value, std::min(start_, target_), std::max(start_, target_))));
}

void IntLabel::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<IntLabel> kAttributes{
      {"duration", &IntLabel::setDuration},
  };
  Label::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
