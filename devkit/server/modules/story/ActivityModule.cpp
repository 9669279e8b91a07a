/*
 * Lists the activities that run today with the player's counts, sells further entries to the
 * dungeons that allow it, and takes a hot pot play from its start to its result. The handlers
 * share day counters of the player, keyed by the activity's row id: entries used, entries bought,
 * and the number of the hot pot play last begun. A hot pot start only marks the next play as
 * begun. The report needs that mark, counts the entry and pays the strength, so a start has to
 * come before each report.
 */
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/HotPotRules.h"
#include "activity.pb.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/story/LevelPlay.h"
#include "devkit/server/modules/worldboss/BossHall.h"

namespace server {
namespace {

using namespace velmora;
namespace activity = msg::activity;

/// The "type" of the rows that the server lists; the others are whole features, which the client lists itself.
constexpr int kServedActivity = 1;

/// The gold and experience dungeons, and the guard dungeons.
bool sellsEntries(const ActivityCfg& row) {
  const auto sort = static_cast<ActivitySort>(row.getSort());
  // A range over the enum's values: a sort numbered between these two would be sold entries as
  // well.
  return sort >= ActivitySort::Story1 && sort <= ActivitySort::Guard3;
}

// Goes by the belong_to column, whereas sellsEntries goes by the sort; a guard row needs both set
// to match.
bool isGuard(const ActivityCfg& row) { return row.getBelong_to() == static_cast<int>(ActivityBeLongTo::Guard); }

/// The player's counts, in the form that the activity's sort has; the world boss's state instead of counts.
std::string countsOf(Call& call, const ActivityCfg& row) {
  if (static_cast<ActivitySort>(row.getSort()) == ActivitySort::WorldBoss) return bossStateText(call, row);
  const Player& player = call.player();
  const uint32_t entered = player.today(kActivityEntries, row.getId());
  if (isGuard(row)) {
    // A guard dungeon's card counts no purchases, so the entries that were bought are taken off the ones used.
    const uint32_t bought = player.today(kActivityPurchases, row.getId());
    // With two entries used and one bought the card gets 1. The comparison keeps the unsigned
    // difference from wrapping when more were bought than used.
    return std::to_string(entered > bought ? entered - bought : 0);
  }
  const std::string entries = std::to_string(entered);
  // Two entries used and one bought read "2|1" for a dungeon that sells entries; other sorts, such
  // as the hot pot, get just "2".
  return sellsEntries(row) ? entries + "|" + std::to_string(player.today(kActivityPurchases, row.getId())) : entries;
}

void listActivities(Call& call) {
  activity::MessageGetActivityListResponse reply;
  for (const ActivityCfg* row : cfgRows<ActivityCfg>()) {
    // The player's level is not asked here, so an activity that he is still too low for is listed
    // too; the level is checked when he buys or plays.
    if (row->getType() != kServedActivity || !runsToday(*row)) continue;
    auto& entry = *reply.add_list();
    entry.set_id(row->getId());
    entry.set_info(countsOf(call, *row));
  }
  call.send(reply);
}

void buyActivityEntry(Call& call, const activity::MessageBuyGoldExpTimesRequest& request) {
  Player& player = call.player();
  const ActivityCfg& row = need(cfgRow<ActivityCfg>(request.activity()), activity::eErrorcodeActivity_ActivityNotOpen);
  const uint32_t bought = player.today(kActivityPurchases, row.getId());
  require(sellsEntries(row), activity::eErrorcodeActivity_GoldExpSortInvalid);
  require(runsToday(row), activity::eErrorcodeActivity_ActivityNotOpen);
  require(std::cmp_greater_equal(player.level(), row.getOpen()), activity::eErrorcodeActivity_LVNotEnough);
  // Entries cannot be bought in advance: with 2 free entries and 1 bought, the third must be used
  // before another is sold.
  require(activityEntriesLeft(player, row) == 0, activity::eErrorcodeActivity_CannotBuyTimes);
  // The limit depends on the VIP level, and a limit of 0 refuses even the first purchase. The
  // comparison is by value, whatever the signs of the two types.
  require(std::cmp_less(bought, rules::activityPurchaseLimit(row.getId(), player.vipLevel())),
          activity::eErrorcodeActivity_BuyTimesLimit);
  // The price is looked up by the number bought before this one, so the first purchase of the day
  // asks for the price at 0.
  spendAndGrant(call, {.spend = {amountOf(Property::Money, rules::activityEntryPrice(row, static_cast<int>(bought)))},
                       .shortage = activity::eErrorcodeActivity_LVMoneyNotEnough});

  activity::MessageBuyGoldExpTimesResponse reply;
  reply.set_activity(row.getId());
  // Counts the purchase and reports the count in one step; it must run once only, and after the
  // price was worked out from the old count.
  reply.set_times(player.countToday(kActivityPurchases, row.getId()));
  call.send(reply);
}

// The values are those that the client sends as the report's type.
enum class HotPotReport : uint32_t { Skipped = 1, Played = 2 };

// The begun counter holds the number of a play, not how many starts were made. With 1 entry used,
// a start lifts it to 2, which is 1 + 1, so the play is under way; the report raises the entries
// to 2, and a second report is refused until the next start.
bool hotPotUnderWay(const Player& player, const ActivityCfg& row) {
  const uint32_t begun = player.today(kHotPotBegun, row.getId());
  return begun != 0 && begun == player.today(kActivityEntries, row.getId()) + 1;
}

void startHotPot(Call& call, const activity::MessageHotPotReportStartRequest& request) {
  Player& player = call.player();
  const ActivityCfg& row =
      need(cfgRow<ActivityCfg>(request.activityid()), activity::eErrorcodeActivity_HotPotStartNotOpen);
  require(static_cast<ActivitySort>(row.getSort()) == ActivitySort::HotPot,
          activity::eErrorcodeActivity_HotPotStartSortInvalid);
  require(row.getType() == kServedActivity && runsToday(row), activity::eErrorcodeActivity_HotPotStartNotOpen);
  const rules::DailyWindow window = rules::activityWindow(row);
  const int second = TimeUtilGetHMSTimeStamp(now());
  // The window's first second belongs to it, its end no longer does.
  require(second >= window.start, activity::eErrorcodeActivity_HotPotStartNotStart);
  require(second < window.end, activity::eErrorcodeActivity_HotPotStartEnd);
  require(std::cmp_greater_equal(player.level(), row.getOpen()), activity::eErrorcodeActivity_HotPotStartNotLV);
  require(activityEntriesLeft(player, row) > 0, activity::eErrorcodeActivity_HotPotStartNotTimes);

  // A play left before its end is forgotten: the new one takes its place.
  const uint32_t play = player.today(kActivityEntries, row.getId()) + 1;
  const uint32_t begun = player.today(kHotPotBegun, row.getId());
  // The counter can only be added to, so the difference lifts it to the play's number: from 1 to 2
  // adds 1. A repeated start finds it there already and adds nothing, which also keeps one start
  // from counting as two plays.
  if (begun < play) player.countToday(kHotPotBegun, row.getId(), play - begun);
  call.send(activity::MessageHotPotReportStartResponse{});
}

void reportHotPot(Call& call, const activity::MessageHotPotReportRequest& request) {
  Player& player = call.player();
  const ActivityCfg& row = need(cfgRow<ActivityCfg>(request.activity()), activity::eErrorcodeActivity_HotPotNotOpen);
  require(static_cast<ActivitySort>(row.getSort()) == ActivitySort::HotPot,
          activity::eErrorcodeActivity_HotPotSortInvalid);
  // The day is checked again but not the daily window, so a play begun shortly before the window's
  // end can still be reported after it.
  require(row.getType() == kServedActivity && runsToday(row), activity::eErrorcodeActivity_HotPotNotOpen);
  require(std::cmp_greater_equal(player.level(), row.getOpen()), activity::eErrorcodeActivity_HotPotLVNotEnough);
  require(activityEntriesLeft(player, row) > 0, activity::eErrorcodeActivity_HotPotHasNoTimes);
  require(hotPotUnderWay(player, row), activity::eErrorcodeActivity_HotPotNotGoing);
  const auto kind = static_cast<HotPotReport>(request.type());
  // The cast accepts any number, so values outside the enum have to be refused here.
  require(kind == HotPotReport::Skipped || kind == HotPotReport::Played, activity::eErrorcodeActivity_HotPotNotGoing);

  // A skipped play scores the first reward step, whatever the client wrote.
  const uint32_t score = kind == HotPotReport::Skipped ? rules::hotPotSkipScore() : request.score();
  const uint32_t strength = rules::hotPotStrength(score);
  // Using the entry also ends the play, since hotPotUnderWay compares the two counters.
  player.countToday(kActivityEntries, row.getId());
  // A play that earned nothing still costs its entry; only the grant is left out.
  if (strength > 0) spendAndGrant(call, {.grant = {amountOf(Property::Strength, strength)}});

  activity::MessageHotPotReportResponse reply;
  reply.set_times(player.today(kActivityEntries, row.getId()));  // plays used, as the card counts them
  reply.set_strength(strength);
  call.send(reply);
}

}  // namespace

void addActivityRoutes(Routes& routes) {
  routes.add(eMessageActivity_GetActivityList_C, listActivities);
  routes.add(eMessageActivity_BuyGoldExpTimes_C, buyActivityEntry);
  routes.add(eMessageActivity_HotPotReportStart_C, startHotPot);
  routes.add(eMessageActivity_HotPotReport_C, reportHotPot);
}

VELMORA_SERVER_ROUTES(addActivityRoutes);

}  // namespace server
