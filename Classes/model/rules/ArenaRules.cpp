/*
 * Places an overall arena rank in its group and its reward band, and reads the price of skipping
 * the wait. Both rank lookups rely on the table order, with the best ranks first.
 */
#include "Classes/model/rules/ArenaRules.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/rules/Options.h"

namespace velmora::rules {
namespace {

/// As a group's or a band's last rank: all the ranks that are left.
constexpr uint32_t kUnbounded = 0;

}  // namespace

// A group's volume is used as its last overall rank, not as its size. With volumes 10, 30 and 0,
// rank 25 falls in the second group as number 25 - 10 = 15, and rank 31 in the third as number 1.
GroupRank arenaGroupOf(uint32_t rank) {
  uint32_t ranksAbove = 0;
  for (const ArenaCfg* group : cfgRows<ArenaCfg>()) {
    const uint32_t lastRank = group->getVolume();
    if (lastRank == kUnbounded || lastRank >= rank)
      return {rank - ranksAbove, rank, static_cast<uint32_t>(group->getGroups_id()), group->getGroups()};
    ranksAbove = lastRank;
  }
  return {rank, rank, 0, {}};
}

// Walks from the worst band to the best and keeps the last speed that still covers the rank. With
// last ranks 10, 50 and 0, rank 30 passes 0 and 50 and stops at 10, so the band of 50 pays. A 0
// means unbounded only in the final row.
int arenaHonorSpeed(uint32_t rank) {
  const auto& bands = cfgRows<ArenaRewardCfg>();
  int speed = 0;
  for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
    const ArenaRewardCfg* band = *it;
    const uint32_t lastRank = band->getRank();
    if (lastRank < rank && !(lastRank == kUnbounded && band == bands.back())) break;
    speed = band->getReward();
  }
  return speed;
}

ClearingPrice arenaClearingPrice() {
  const std::vector<int> option = optionList("resetButton");
  // Starts from the struct's defaults, which stand for whatever the option leaves out.
  ClearingPrice price;
  if (!option.empty() && option[0] > 0) price.currency = static_cast<PropertyTypeEnum>(option[0]);
  if (option.size() > 1) price.amount = static_cast<uint32_t>(std::max(0, option[1]));
  return price;
}

}  // namespace velmora::rules
