#pragma once

#include <cstdint>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/rules/DailyWindow.h"

namespace velmora::rules {

DailyWindow activityWindow(const ActivityCfg& activity);
/// The activity's window on the day of `moment`, as moments of the server's clock.
struct OpenStretch {
  int64_t start = 0;
  int64_t end = 0;  ///< not part of it
};
OpenStretch activityWindowOn(const ActivityCfg& activity, int64_t moment);
/// Whether the activity runs on the local weekday of `moment`.
bool activityRunsOn(const ActivityCfg& activity, int64_t moment);
/// Entries that a VIP level may buy a day.
int activityPurchaseLimit(uint32_t activityId, uint32_t vipLevel);
int activityEntryPrice(const ActivityCfg& activity, int bought);

/// The minutes that an escort of a quality takes; 0 without a row.
int escortMinutes(uint32_t quality);
const EscortRewardCfg* escortRewardRow(uint32_t roleLevel, uint32_t quality);

/// How often one cargo may be robbed, and the gold that a friend's guard over a voyage costs.
uint32_t escortRobbedLimit();
uint32_t escortFriendHelpPrice();
/// The inspires that a voyage may hold, and the chance of one bought to take, out of 10000.
uint32_t escortInspireLimit();
uint32_t escortInspireChance();
/// The guards' status that the inspires lend.
uint32_t escortInspireStatus();

/// The battles that each member of a team fights against a jar, and the diamonds of each prize box after the first.
uint32_t teamBattlesEach();
uint32_t teamBoxPrice();
/// The wait of a member of a team between two of those battles, in seconds.
int64_t teamBattleCoolDown();

/// The percentage that a number of inspires adds.
int escortInspirePercent(uint32_t inspires);
int bossInspirePercent(uint32_t inspires);
uint32_t bossInspireLimit();
/// The status that inspires lend the next boss battles, and the chance of one bought to take, out of 10000.
uint32_t bossInspireStatus();
uint32_t bossInspireChance();

/// The mails of a boss of that level: the last blow's, then those of the first, second … damage place. The band is the
/// narrowest whose top reaches the level; empty beyond the table.
std::vector<int> bossRewardMails(int bossLevel);
/// The boss's hit points at that level; 0 beyond the table.
uint32_t bossHitPoints(int bossLevel);
/// The whole percent of its hit points that the boss has left, as its bar shows it: 0 once it has fallen, and at least
/// 1 while it lives, also when the total is unknown (0) or the boss has more than its total.
int bossHpPercent(uint32_t hp, uint32_t total);

}  // namespace velmora::rules
