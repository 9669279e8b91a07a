#pragma once

#include <string>
#include <vector>

#include "Classes/model/vo/PrizeRes.h"

namespace velmora::rules {

/// The rewards of a table's [kind, id, count] entries. Shorter entries are left out; further numbers are ignored.
std::vector<PrizeRes> rewardsOf(const std::vector<std::vector<int>>& entries);
/// The same from a text column: a list of entries, or a single "[kind,id,count]".
std::vector<PrizeRes> readRewards(const std::string& text);
/// The items of a table's [item id, count] entries.
std::vector<PrizeRes> itemsOf(const std::vector<std::vector<int>>& entries);

}  // namespace velmora::rules
