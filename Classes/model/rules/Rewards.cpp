#include "Classes/model/rules/Rewards.h"

#include <cstdint>

#include "Classes/config/CfgUtil.h"

namespace velmora::rules {

std::vector<PrizeRes> rewardsOf(const std::vector<std::vector<int>>& entries) {
  std::vector<PrizeRes> rewards;
  for (const auto& entry : entries) {
    if (entry.size() < 3) continue;
    rewards.push_back(
        {static_cast<CommonResourceType>(entry[0]), static_cast<uint32_t>(entry[1]), static_cast<uint32_t>(entry[2])});
  }
  return rewards;
}

std::vector<PrizeRes> readRewards(const std::string& text) {
  auto entries = CfgUtil::readIntList2(text);
  if (entries.empty()) entries.push_back(CfgUtil::readIntList(text));
  return rewardsOf(entries);
}

std::vector<PrizeRes> itemsOf(const std::vector<std::vector<int>>& entries) {
  std::vector<PrizeRes> items;
  for (const auto& entry : entries) {
    if (entry.size() < 2) continue;
    items.push_back({CommonResourceType::Item, static_cast<uint32_t>(entry[0]), static_cast<uint32_t>(entry[1])});
  }
  return items;
}

}  // namespace velmora::rules
