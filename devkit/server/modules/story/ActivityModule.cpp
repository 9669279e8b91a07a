#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "activity.pb.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/story/LevelPlay.h"

namespace server {
namespace {

using namespace velmora;
namespace activity = msg::activity;

/// The "type" of the rows that the server lists; the others are whole features, which the client lists itself.
constexpr int kServedActivity = 1;

bool sellsEntries(const ActivityCfg& row) {
  const auto sort = static_cast<ActivitySort>(row.getSort());
  return sort == ActivitySort::Story1 || sort == ActivitySort::Story2;
}

/// The player's counts, in the form that the activity's sort has.
std::string countsOf(const Player& player, const ActivityCfg& row) {
  if (static_cast<ActivitySort>(row.getSort()) == ActivitySort::WorldBoss) return {};
  const std::string entries = std::to_string(player.today(kActivityEntries, row.getId()));
  return sellsEntries(row) ? entries + "|" + std::to_string(player.today(kActivityPurchases, row.getId())) : entries;
}

void listActivities(Call& call) {
  activity::MessageGetActivityListResponse reply;
  for (const ActivityCfg* row : cfgRows<ActivityCfg>()) {
    if (row->getType() != kServedActivity || !runsToday(*row)) continue;
    auto& entry = *reply.add_list();
    entry.set_id(row->getId());
    entry.set_info(countsOf(call.player(), *row));
  }
  call.send(reply);
}

void buyActivityEntry(Call& call, const activity::MessageBuyGoldExpTimesRequest& request) {
  Player& player = call.player();
  const ActivityCfg& row = need(cfgRow<ActivityCfg>(request.activity()), activity::eErrorcodeActivity_ActivityNotOpen);
  const auto bought = static_cast<int>(player.today(kActivityPurchases, row.getId()));
  require(sellsEntries(row), activity::eErrorcodeActivity_GoldExpSortInvalid);
  require(runsToday(row), activity::eErrorcodeActivity_ActivityNotOpen);
  require(std::cmp_greater_equal(player.level(), row.getOpen()), activity::eErrorcodeActivity_LVNotEnough);
  require(activityEntriesLeft(player, row) <= 0, activity::eErrorcodeActivity_CannotBuyTimes);
  require(bought < rules::activityPurchaseLimit(row.getId(), player.vipLevel()),
          activity::eErrorcodeActivity_BuyTimesLimit);
  spendAndGrant(call, {.spend = {amountOf(Property::Money, rules::activityEntryPrice(row, bought))},
                       .shortage = activity::eErrorcodeActivity_LVMoneyNotEnough});

  activity::MessageBuyGoldExpTimesResponse reply;
  reply.set_activity(row.getId());
  reply.set_times(player.countToday(kActivityPurchases, row.getId()));
  call.send(reply);
}

}  // namespace

void addActivityRoutes(Routes& routes) {
  routes.add(eMessageActivity_GetActivityList_C, listActivities);
  routes.add(eMessageActivity_BuyGoldExpTimes_C, buyActivityEntry);
}

}  // namespace server
