/*
 * Turns config rows and option lists into the terms of timed activities, escorts, team battles and
 * boss fights. No state is kept between calls, so a result follows the tables as they are loaded
 * at that moment. A missing row gives 0, null or an empty list. Times of day stay in seconds since
 * local midnight until activityWindowOn adds the midnight of a given day.
 */
#include "Classes/model/rules/ActivityRules.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"

namespace velmora::rules {
namespace {

/// Places in the options "escortinspire" and "bossinspire".
constexpr size_t kInspireStatus = 2;
constexpr size_t kInspireLimit = 3;
constexpr size_t kInspireChance = 1;

// Clamps before the cast, since a negative setting would otherwise wrap to a huge unsigned number.
uint32_t nonNegative(int value) { return static_cast<uint32_t>(std::max(0, value)); }

// The option holds only the id of a status, and the percentage comes from that status. The number
// of inspires is passed on in 8 bits, so it must not exceed 255.
int inspirePercent(std::string_view option, uint32_t inspires) {
  return statusEffectPercent(elementOr(optionList(option), kInspireStatus), static_cast<uint8_t>(inspires));
}

}  // namespace

// The end is not wrapped at midnight: a start at 23:30 with 60 minutes gives 84600 to 88200, which
// activityWindowOn turns into a moment of the next day.
DailyWindow activityWindow(const ActivityCfg& activity) {
  const int start = TimeUtilGetHMSTimeStamp(activity.getTime_limit_hour());
  return {start, start + activity.getTime_limit_last() * kSecondsPerMinute};
}

OpenStretch activityWindowOn(const ActivityCfg& activity, int64_t moment) {
  // Taking the seconds already passed that day off the moment leaves its local midnight.
  const int64_t midnight = moment - TimeUtilGetHMSTimeStamp(moment);
  const DailyWindow window = activityWindow(activity);
  return {midnight + window.start, midnight + window.end};
}

bool activityRunsOn(const ActivityCfg& activity, int64_t moment) {
  return contains(activity.getTime_limit_day(), TimeUtilGetWeek(moment));
}

int activityPurchaseLimit(uint32_t activityId, uint32_t vipLevel) {
  const auto* vip = cfgRow<VipCfg>(vipLevel);
  if (!vip) return 0;
  for (const auto& entry : vip->getActivitybuytimes()) {
    // Entries are pairs of activity id and count. A shorter entry is skipped, and the first match
    // decides.
    if (entry.size() >= 2 && std::cmp_equal(entry[0], activityId)) return entry[1];
  }
  return 0;
}

int activityEntryPrice(const ActivityCfg& activity, int bought) {
  const auto steps = CfgUtil::readIntList2(activity.getPrice_into());
  // Unlike a story level's price, the last step that covers the count decides.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const auto& step = *it;
    if (step.size() >= 2 && step[0] >= bought) return step[1];
  }
  // A count above every step pays the price of the step listed last; without steps the price is 0.
  return steps.empty() ? 0 : elementOr(steps.back(), 1);
}

int escortMinutes(uint32_t quality) {
  const auto* row = cfgRow<EscortCfg>(quality);
  return row ? row->getTime() : 0;
}

const EscortRewardCfg* escortRewardRow(uint32_t roleLevel, uint32_t quality) {
  return cfgRowIf<EscortRewardCfg>([=](const EscortRewardCfg& row) {
    return std::cmp_equal(row.getQuality(), quality) && inRange(row.getLevel(), static_cast<int>(roleLevel));
  });
}

uint32_t escortRobbedLimit() { return optionCount("robbedtimes"); }
uint32_t escortFriendHelpPrice() { return optionCount("escortfriendhelpcost"); }
uint32_t escortInspireLimit() { return nonNegative(elementOr(optionList("escortinspire"), kInspireLimit)); }
uint32_t escortInspireChance() { return nonNegative(elementOr(optionList("escortinspire"), kInspireChance)); }
uint32_t escortInspireStatus() { return nonNegative(elementOr(optionList("escortinspire"), kInspireStatus)); }

uint32_t teamBattlesEach() { return optionCount("teamBattleTimes"); }
uint32_t teamBoxPrice() { return optionCount("teambattlerewardprice"); }
// Widened to 64 bits before the multiplication, so the product cannot overflow 32 bits.
int64_t teamBattleCoolDown() { return int64_t{optionCount("teamBattleCool")} * kSecondsPerMinute; }

int escortInspirePercent(uint32_t inspires) { return inspirePercent("escortinspire", inspires); }
int bossInspirePercent(uint32_t inspires) { return inspirePercent("bossinspire", inspires); }
uint32_t bossInspireLimit() { return elementOr(optionList("bossinspire"), kInspireLimit); }
uint32_t bossInspireStatus() { return elementOr(optionList("bossinspire"), kInspireStatus); }
uint32_t bossInspireChance() { return elementOr(optionList("bossinspire"), kInspireChance); }

// Groups the rows by the top level of their band, then picks the lowest top that is not below the
// boss's level. With tops 10, 20 and 30, level 11 gets the band of 20 and level 31 gets an empty
// list.
std::vector<int> bossRewardMails(int bossLevel) {
  // The rows of a band stand in place order, under the top level of the band.
  std::map<int, std::vector<int>> bands;
  for (const BossRewardCfg* row : cfgRows<BossRewardCfg>()) {
    if (row->getLevel().size() < 2) continue;
    std::vector<int>& mails = bands[row->getLevel()[1]];
    // The mail for the last blow is taken from the band's first row only, so it stays at index 0
    // and the mail of damage place n stands at index n.
    if (mails.empty()) mails.push_back(row->getKillreward());
    mails.push_back(row->getRankreward());
  }
  const auto band = bands.lower_bound(bossLevel);
  return band == bands.end() ? std::vector<int>() : band->second;
}

uint32_t bossHitPoints(int bossLevel) {
  const auto* row = cfgRow<BossBoss_hpCfg>(bossLevel);
  return row ? static_cast<uint32_t>(std::max(0, row->getHp())) : 0;
}

int bossHpPercent(uint32_t hp, uint32_t total) {
  // Has to come before the clamp, which would show a fallen boss at 1.
  if (hp == 0) return 0;
  // In floats, as the bar has always measured; a total of 0 leaves nothing to measure, a share of 0.
  const float share = total == 0 ? 0 : static_cast<float>(hp) * 100.0f / static_cast<float>(total);
  // Truncates first and clamps after: 1 of 1000 points is 0.1, cut to 0 and lifted to 1, while
  // 1500 of 1000 is 150 and lowered to 100.
  return std::clamp(truncate<int>(share), 1, 100);
}

}  // namespace velmora::rules
