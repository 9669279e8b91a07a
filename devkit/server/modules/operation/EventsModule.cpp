// The time-limited events: which are open, the goals of the level rushes and of the arena ranks (each drawn once),
// the exchanges of collected items, and what the running events add to the loot of the levels.

#include <algorithm>
#include <optional>
#include <utility>

#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/operation/Events.h"
#include "operation.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace operation = msg::operation;

/// A goal's state in the reach masks.
constexpr uint32_t kOpen = 0, kReached = 1, kDrawn = 3;
// Drop chances are given in ten-thousandths.
constexpr int kChanceScale = 10'000;

// The start is included and the end is not, so two windows that meet at one moment never both
// hold.
bool isBetween(const std::string& start, const std::string& end) {
  const int64_t moment = now();
  return moment >= TimeUtilGetTimeStamp(start) && moment < TimeUtilGetTimeStamp(end);
}

/// The kinds of event.
enum class OPAType { Collect = 1001, DropDouble = 1002, LevelRush = 1003, ArenaRank = 1004 };

// The enum rests on int, so a row with some other type is still a valid value; it just equals none
// of the named kinds.
OPAType typeOf(const OperationTimeCfg& event) { return static_cast<OPAType>(event.getType()); }

/// The goals drawn from the event, a bit for each place of its list.
uint32_t& drawnOf(Player& player, const OperationTimeCfg& event) {
  // The map's operator[] creates an entry of 0 for an event without one, so this is for writing.
  // Reading goes through isDrawn, which leaves the player's data untouched.
  return (*player.data.mutable_events()->mutable_drawn())[static_cast<uint32_t>(event.getId())];
}

bool isDrawn(const Player& player, const OperationTimeCfg& event, size_t index) {
  const auto& drawn = player.data.events().drawn();
  const auto found = drawn.find(static_cast<uint32_t>(event.getId()));
  // An event without an entry has no goal drawn. A mask of 5, binary 101, means that places 0 and
  // 2 are drawn.
  return found != drawn.end() && index < 32 && (found->second >> index & 1U) != 0;
}

/// An event of that kind, which the request names.
const OperationTimeCfg& eventOf(uint32_t id, OPAType type, uint32_t unknown) {
  const auto* event = cfgRow<OperationTimeCfg>(static_cast<int>(id));
  // An event of another kind is refused just like an unknown id. This matters because the kind
  // decides which table the event's parameters point into.
  require(event != nullptr && typeOf(*event) == type, unknown);
  return *event;
}

/// The best place that the player has held on the arena's ladder; 0 before his first look at it.
uint32_t bestPlaceOf(const Player& player) { return player.data.arena().top_rank(); }

/// The goal at that place of a level rush's or an arena rank's list: what it asks and what it gives.
struct Goal {
  bool reached = false;
  Goods rewards;
};

// The event's parameters are row ids, in OperationLevelCfg for a level rush and in
// OperationRankCfg for anything else, so callers must pass only these two kinds. The result is
// empty when the index is past the list or when the row is missing.
std::optional<Goal> goalOf(const Player& player, const OperationTimeCfg& event, size_t index) {
  const std::vector<int>& ids = event.getParameter();
  if (index >= ids.size()) return std::nullopt;
  if (typeOf(event) == OPAType::LevelRush) {
    const auto* row = cfgRow<OperationLevelCfg>(ids[index]);
    if (!row) return std::nullopt;
    return Goal{std::cmp_greater_equal(player.level(), row->getLevel()), rules::rewardsOf(row->getReward())};
  }
  const auto* row = cfgRow<OperationRankCfg>(ids[index]);
  if (!row) return std::nullopt;
  const uint32_t place = bestPlaceOf(player);
  // A smaller place is better: for a rank of 10, place 7 reaches the goal and place 12 does not.
  // Place 0 means no place yet and has to be excluded, or it would pass as better than first.
  return Goal{place != 0 && std::cmp_less_equal(place, row->getRank()), rules::rewardsOf(row->getReward())};
}

// Gives one state for each place of the event's list, in the same order, because the client draws
// a goal by its index. The reply type is a parameter as both kinds of goal answer with the same
// fields.
template <class Reply>
Reply goalsOf(const Player& player, const OperationTimeCfg& event) {
  Reply reply;
  reply.set_actid(static_cast<uint32_t>(event.getId()));
  for (size_t index = 0; index < event.getParameter().size(); ++index) {
    const std::optional<Goal> goal = goalOf(player, event, index);
    // Drawn is tested first, as a drawn goal normally still counts as reached. A missing row shows
    // as open instead of being skipped, which would shift the places after it.
    const uint32_t state = isDrawn(player, event, index) ? kDrawn : goal && goal->reached ? kReached : kOpen;
    reply.add_reachmasks(state);
  }
  return reply;
}

void listEvents(Call& call) {
  operation::MessageGetOperationInfoResponse reply;
  for (const OperationTimeCfg* event : cfgRows<OperationTimeCfg>()) {
    // Tests the closing time and not the end, so an event stays listed during its award time,
    // while its goals can still be drawn.
    if (isEventOpen(*event)) reply.add_info(static_cast<uint32_t>(event->getId()));
  }
  call.send(reply);
}

// The error codes of one kind of goal, which let drawGoal serve both. The constants below fill
// them by position and all fields share one type, so a changed order would compile and send the
// wrong codes.
struct GoalCodes {
  uint32_t unknown, closed, badIndex, badRow, notReached, drawn;
};

constexpr GoalCodes kLevelCodes{
    operation::eErrorcodeOperation_LevelupActIDInvalid1,  operation::eErrorcodeOperation_LevelupStatusInvalid,
    operation::eErrorcodeOperation_LevelupIndexIsInvalid, operation::eErrorcodeOperation_LevelupConfigError,
    operation::eErrorcodeOperation_LevelupNotComplete,    operation::eErrorcodeOperation_LevelupHasDrawed};
constexpr GoalCodes kRankCodes{
    operation::eErrorcodeOperation_ArenaRankActIDInvalid1,  operation::eErrorcodeOperation_ArenaRankStatusInvalid,
    operation::eErrorcodeOperation_ArenaRankIndexIsInvalid, operation::eErrorcodeOperation_ArenaRankConfigError,
    operation::eErrorcodeOperation_ArenaRankNotComplete,    operation::eErrorcodeOperation_ArenaRankHasDrawed};

/// Draws a reached goal once, while the event is open.
template <class Reply>
void drawGoal(Call& call, uint32_t actid, uint32_t index, OPAType type, const GoalCodes& codes) {
  Player& player = call.player();
  const OperationTimeCfg& event = eventOf(actid, type, codes.unknown);
  require(isEventOpen(event), codes.closed);
  require(index < event.getParameter().size(), codes.badIndex);
  const std::optional<Goal> goal = goalOf(player, event, index);
  // The index has been checked by now, so an empty goal can only mean that the table lacks the
  // row.
  require(goal.has_value(), codes.badRow);
  // Tested before reached, so a second draw is always reported as drawn.
  require(!isDrawn(player, event, index), codes.drawn);
  require(goal->reached, codes.notReached);

  drawnOf(player, event) |= 1U << index;
  spendAndGrant(call, {.grant = goal->rewards});
  Reply reply;
  reply.set_actid(actid);
  reply.set_index(index);
  call.send(reply);
}

// Does not ask whether the event is open: the states can be read outside its window, and only
// drawing is refused then. The arena rank request works the same way.
void getLevelGoals(Call& call, const operation::MessageGetLevelupInfoRequest& request) {
  const OperationTimeCfg& event =
      eventOf(request.actid(), OPAType::LevelRush, operation::eErrorcodeOperation_LevelupActIDInvalid);
  call.send(goalsOf<operation::MessageGetLevelupInfoResponse>(call.player(), event));
}

void drawLevelGoal(Call& call, const operation::MessageDrawLevelupRewardsRequest& request) {
  drawGoal<operation::MessageDrawLevelupRewardsResponse>(call, request.actid(), request.index(), OPAType::LevelRush,
                                                         kLevelCodes);
}

void getRankGoals(Call& call, const operation::MessageGetArenaRankInfoRequest& request) {
  const OperationTimeCfg& event =
      eventOf(request.actid(), OPAType::ArenaRank, operation::eErrorcodeOperation_ArenaRankActIDInvalid);
  call.send(goalsOf<operation::MessageGetArenaRankInfoResponse>(call.player(), event));
}

void drawRankGoal(Call& call, const operation::MessageDrawArenaRankRewardsRequest& request) {
  drawGoal<operation::MessageDrawArenaRankRewardsResponse>(call, request.actid(), request.index(), OPAType::ArenaRank,
                                                           kRankCodes);
}

/// Hands in the items of an exchange for its rewards, as often as the bag allows while the event is open. The screen
/// offers every exchange of the table, so any of them is taken.
void exchange(Call& call, const operation::MessageCollectExchangeRequest& request) {
  const OperationTimeCfg& event =
      eventOf(request.actid(), OPAType::Collect, operation::eErrorcodeOperation_CollectActIDInvalid);
  require(isEventOpen(event), operation::eErrorcodeOperation_CollectStatusInvalid);
  const auto& row = need(cfgRow<OperationCollectCfg>(static_cast<int>(request.collectid())),
                         operation::eErrorcodeOperation_CollectIDInvalid);
  // The number is cast to unsigned below. A 0 would give the rewards for nothing, and -1 would ask
  // for 4294967295 items.
  require(row.getNum() > 0, operation::eErrorcodeOperation_CollectIDInvalid);
  // The cost and the rewards go into one call, with the code to answer when the bag holds too few.
  // No count of exchanges is kept, unlike the mask for goals.
  spendAndGrant(call, {.spend = {itemOf(static_cast<uint32_t>(row.getItem()), static_cast<uint32_t>(row.getNum()))},
                       .shortage = operation::eErrorcodeOperation_CollectItemNotEnough,
                       .grant = rules::rewardsOf(row.getReward())});
  operation::MessageCollectExchangeResponse reply;
  reply.set_actid(request.actid());
  reply.set_collectid(request.collectid());
  call.send(reply);
}

}  // namespace

bool isEventOpen(const OperationTimeCfg& event) { return isBetween(event.getOpen_time(), event.getClose_time()); }

// The loot functions below use this shorter window, so buffs and extra drops stop at the end while
// exchanges and goals go on until the closing.
bool isEventRunning(const OperationTimeCfg& event) { return isBetween(event.getOpen_time(), event.getEnd_time()); }

// The first running event in table order that fits the level's type wins; factors of several
// events are not combined. When none fits, the result is a default ChapterBuff.
rules::ChapterBuff eventBuffFor(const AreaZoneCfg& level) {
  for (const OperationTimeCfg* event : cfgRows<OperationTimeCfg>()) {
    // The check for an empty list must come before front(), which is undefined on an empty vector.
    // Only the first parameter of the event is used.
    if (typeOf(*event) != OPAType::DropDouble || !isEventRunning(*event) || event->getParameter().empty()) continue;
    const auto* boost = cfgRow<OperationDoubleCfg>(event->getParameter().front());
    if (boost && boost->getLeveltype() == level.getZone_type()) {
      return {.kind = boost->getBufftype(), .factor = boost->getBuffparameter()};
    }
  }
  return {};
}

// Each row of the table is rolled on its own, so one level can yield several extra items or none.
Goods eventDropsFor(World& world, const AreaZoneCfg& level) {
  Goods drops;
  for (const OperationExtradropCfg* drop : cfgRows<OperationExtradropCfg>()) {
    const auto* event = cfgRow<OperationTimeCfg>(drop->getTime());
    // The row names its event by id, and the event's kind is not looked at: any running event will
    // do.
    if (!event || !isEventRunning(*event) || !rules::contains(drop->getSource(), level.getZone_type())) continue;
    // A chance of 2500 passes on rolls 1 to 2500, a quarter of the scale. Rolls start at 1, so a
    // chance of 0 never passes. A row without a positive number is skipped before the roll and
    // uses up no random number.
    if (drop->getDropnum() > 0 && world.random(1, kChanceScale) <= drop->getProbably()) {
      // The row's own id is the id of the item that drops.
      drops.push_back(itemOf(static_cast<uint32_t>(drop->getId()), static_cast<uint32_t>(drop->getDropnum())));
    }
  }
  return drops;
}

// Only the client's requests are routed here; the window checks and loot functions are reached
// through Events.h.
void addEventRoutes(Routes& routes) {
  routes.add(eMessageOperation_GetOperationInfo_C, listEvents);
  routes.add(eMessageOperation_GetLevelupInfo_C, getLevelGoals);
  routes.add(eMessageOperation_DrawLevelupRewards_C, drawLevelGoal);
  routes.add(eMessageOperation_GetArenaRankInfo_C, getRankGoals);
  routes.add(eMessageOperation_DrawArenaRankRewards_C, drawRankGoal);
  routes.add(eMessageOperation_CollectExchange_C, exchange);
}

VELMORA_SERVER_ROUTES(addEventRoutes);

}  // namespace server
