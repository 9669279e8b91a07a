#pragma once

#include <cstdint>

#include "Classes/config/TableList.h"
#include "Classes/model/rules/DailyWindow.h"

namespace velmora::rules {

DailyWindow activityWindow(const ActivityCfg& activity);
/// Entries that a VIP level may buy a day.
int activityPurchaseLimit(uint32_t activityId, uint32_t vipLevel);
int activityEntryPrice(const ActivityCfg& activity, int bought);

/// The minutes that an escort of a quality takes; 0 without a row.
int escortMinutes(uint32_t quality);
const EscortRewardCfg* escortRewardRow(uint32_t roleLevel, uint32_t quality);

/// The percentage that a number of inspires adds.
int escortInspirePercent(uint32_t inspires);
int bossInspirePercent(uint32_t inspires);
uint32_t bossInspireLimit();

}  // namespace velmora::rules
