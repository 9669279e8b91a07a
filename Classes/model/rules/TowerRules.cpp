#include "Classes/model/rules/TowerRules.h"

#include <algorithm>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/rules/Options.h"

namespace velmora::rules {

uint32_t hostingPaid(std::span<const int> reward, int64_t seconds) {
  if (reward.size() < 4 || reward[3] <= 0 || reward[2] <= 0 || seconds <= 0) return 0;
  return static_cast<uint32_t>(seconds / 60 / reward[3]) * static_cast<uint32_t>(reward[2]);
}

uint32_t hostedPower(uint32_t fullPower, int64_t seconds, int minutes) {
  if (minutes <= 0) return fullPower;
  const int64_t span = int64_t{minutes} * 60;
  const int64_t left = std::clamp<int64_t>(span - std::max<int64_t>(0, seconds), 0, span);
  const auto falling = static_cast<uint32_t>(int64_t{fullPower} * left / span);
  return std::max({falling, fullPower / 100, 1u});
}

int hostingMinutes(uint32_t floor) {
  const auto* row = cfgRow<TowerCfg>(clampTo<int>(floor));
  return row ? std::max(0, row->getPracticetime()) : 0;
}

int hostingSlots(uint32_t floor) {
  const auto* row = cfgRow<TowerCfg>(clampTo<int>(floor));
  return row ? std::max(0, row->getPractice_num()) : 0;
}

int64_t towerRobCoolDown() { return static_cast<int64_t>(optionFloat("towerrobcool")); }

uint32_t towerRobResetPrice() { return optionCount("towerrobresetcost"); }

}  // namespace velmora::rules
