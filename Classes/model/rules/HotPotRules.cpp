/*
 * Reads the hot pot's waves, play time and rewards from the config table and the options, keeping
 * no state of its own.
 */
#include "Classes/model/rules/HotPotRules.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/rules/Options.h"

namespace velmora::rules {

std::string hotPotClock(float seconds) {
  // The fraction is dropped, so 65.9 seconds show as "01:05".
  const int whole = static_cast<int>(std::max(seconds, 0.f));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  return text;
}

const HotpotCfg* hotPotWave(uint16_t score) {
  return cfgRowIf<HotpotCfg>([score](const HotpotCfg& wave) {
    const std::vector<int>& range = wave.getScore_part();
    // Both ends belong to the range, and a wave without one holds no score.
    return !range.empty() && score >= range.front() && score <= range.back();
  });
}

float hotPotPlaySeconds() { return optionFloat("hotpotTimeLast"); }

uint32_t hotPotSkipScore() {
  const std::vector<int> steps = optionList("hotpotScore");
  return steps.empty() ? 0 : static_cast<uint32_t>(std::max(steps.front(), 0));
}

uint32_t hotPotStrength(uint32_t score) {
  const std::vector<int> steps = optionList("hotpotScore");
  // Steps of 100, 200 and 300 at 10 each give a score of 250 two shares, 20.
  const auto reached = std::ranges::count_if(steps, [score](int step) { return std::cmp_greater_equal(score, step); });
  return static_cast<uint32_t>(reached) * static_cast<uint32_t>(std::max(optionInt("hotpotStrength"), 0));
}

}  // namespace velmora::rules
