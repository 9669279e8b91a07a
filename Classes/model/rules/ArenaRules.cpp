#include "Classes/model/rules/ArenaRules.h"

#include <ranges>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"

namespace velmora::rules {
namespace {

/// As a group's or a band's last rank: all the ranks that are left.
constexpr uint32_t kUnbounded = 0;

}  // namespace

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

}  // namespace velmora::rules
