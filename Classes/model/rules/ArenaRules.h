#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/vo/PrizeRes.h"

namespace velmora::rules {

/// An overall rank seen within its arena group. Outside every group the id is 0 and the two ranks are equal.
struct GroupRank {
  uint32_t groupRank = 0;
  uint32_t rank = 0;
  uint32_t groupId = 0;  ///< the lower the better
  std::string groupName;
};

GroupRank arenaGroupOf(uint32_t rank);

/// What ending the wait before the next fight costs: the option "resetButton" names the currency, diamonds without
/// one, and the amount.
struct ClearingPrice {
  PropertyTypeEnum currency = PropertyTypeEnum::Money;
  uint32_t amount = 0;
};
ClearingPrice arenaClearingPrice();
/// The honour that a rank earns in one unit of time.
int arenaHonorSpeed(uint32_t rank);

}  // namespace velmora::rules
