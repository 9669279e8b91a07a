#include "Classes/model/rules/RoleRules.h"

#include <algorithm>
#include <ranges>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/model/rules/Options.h"

namespace velmora::rules {
namespace {

constexpr size_t kBattlePlaces = 6;
constexpr double kSubstituteShare = 0.75;

}  // namespace

std::optional<RoleLevel> roleLevelAt(uint32_t exp) {
  const auto& rows = cfgRows<ExpLvCfg>();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const ExpLvCfg* row = *it;
    const uint32_t start = row->getExp_total();
    if (start > exp) continue;

    const uint32_t span = row->getExp();
    const float percent = span == 0 ? 100.0F : static_cast<float>(exp - start) * 100.0F / static_cast<float>(span);
    return RoleLevel{static_cast<uint32_t>(row->getLv()), exp - start, span, start,
                     std::min(truncate<uint32_t>(percent), 100U)};
  }
  return std::nullopt;
}

uint32_t strengthLimitAt(uint32_t level) {
  auto limit = static_cast<uint32_t>(optionInt(OptionRow::BaseStrength));
  for (const ExpLvCfg* row : cfgRows<ExpLvCfg>()) {
    if (std::cmp_less_equal(row->getLv(), level)) limit += row->getJc_limit();
  }
  return limit;
}

uint32_t vipLevelAt(uint32_t vipExp) {
  uint32_t level = 0;
  for (const VipCfg* row : cfgRows<VipCfg>()) {
    if (std::cmp_greater(row->getInputmoney(), vipExp)) break;
    level = row->getLevel();
  }
  return level;
}

uint32_t battlePointOf(std::span<const uint32_t> powerByPlace) {
  uint32_t total = 0;
  for (size_t place = 0; place < powerByPlace.size(); ++place) {
    const uint32_t power = powerByPlace[place];
    total = place < kBattlePlaces ? total + power : truncate<uint32_t>(total + power * kSubstituteShare);
  }
  return total;
}

uint32_t skillPointLimit() { return optionCount("skillpointlimit"); }

}  // namespace velmora::rules
