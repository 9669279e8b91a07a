#include <algorithm>
#include <map>
#include <unordered_set>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/rules/Rewards.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/Kept.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/modules/Modules.h"
#include "operation.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace operation = msg::operation;

/// The garden runs on the first seven days of a role.
constexpr uint32_t kGardenDays = 8;

/// What the task's goal counts, from what the player has now.
uint32_t progressOf(const Player& player, const CheckinGardenCfg& task) {
  switch (task.getGoal()) {
    case 4: return player.level();
    case 5: return static_cast<uint32_t>(player.data.heroes_size());
    case 8: {
      // Every skill starts at level 1; each level above it was an upgrade.
      uint32_t upgrades = 0;
      for (const Hero& hero : player.data.heroes()) {
        for (const auto& skill : hero.skills()) upgrades += skill.level() > 1 ? skill.level() - 1 : 0;
      }
      return upgrades;
    }
    case 17: return player.get(Property::LevelStars);
    default: return 0;
  }
}

bool contains(const google::protobuf::RepeatedField<uint32_t>& ids, uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isFinished(const Player& player, const CheckinGardenCfg& task) {
  return std::cmp_less_equal(task.getOpen_day(), player.dayNumber()) &&
         std::cmp_greater_equal(progressOf(player, task), task.getGoal_num());
}

/// The tasks whose reward was taken, to look each up at once, however many were saved.
std::unordered_set<uint32_t> claimedTasks(const Player& player) {
  return {player.data.garden().tasks().begin(), player.data.garden().tasks().end()};
}

void describe(const Player& player, const CheckinGardenCfg& task, const std::unordered_set<uint32_t>& claimed,
              operation::GardenItem& item) {
  item.set_id(static_cast<uint32_t>(task.getId()));
  item.set_count(progressOf(player, task));
  item.set_state(claimed.contains(item.id()) ? 1 : 0);
}

/// The boxes taken, as far as the table names them.
template <class Reply>
void listBoxes(const Player& player, Reply& reply) {
  ListRoom room(reply);
  listKnown(room, player.data.garden().boxes(), *reply.mutable_rewardid(),
            [](uint32_t box) { return cfgRow<CheckinGardenrewardCfg>(static_cast<int>(box)) != nullptr; });
}

/// The counts that each client in the game was last told, by role and task.
Kept<uint64_t, std::map<uint32_t, uint32_t>>& told() {
  static Kept<uint64_t, std::map<uint32_t, uint32_t>> byRole;
  return byRole;
}

void getGarden(Call& call) {
  const Player& player = call.player();
  operation::MessageGetGardenInfoResponse reply;
  reply.set_days(player.dayNumber());
  std::map<uint32_t, uint32_t>& counts = told().edit(call, player.data.id());
  const std::unordered_set<uint32_t> claimed = claimedTasks(player);
  for (const CheckinGardenCfg* task : cfgRows<CheckinGardenCfg>()) {
    operation::GardenItem& item = *reply.add_items();
    describe(player, *task, claimed, item);
    counts[item.id()] = item.count();
  }
  listBoxes(player, reply);
  call.send(reply);
}

/// After each request, a client that holds the garden hears of every task whose count has changed, while the garden
/// lasts.
void follow(Call& call, uint16_t) {
  if (!call.session.player) return;
  const Player& player = call.player();
  const std::map<uint32_t, uint32_t>* known = told().find(player.data.id());
  if (!known || player.dayNumber() >= kGardenDays) return;
  std::map<uint32_t, uint32_t>* counts = nullptr;  // changed once a count has moved
  const std::unordered_set<uint32_t> claimed = claimedTasks(player);
  for (const CheckinGardenCfg* task : cfgRows<CheckinGardenCfg>()) {
    operation::MessageNotifyGardenItemInfo notice;
    describe(player, *task, claimed, *notice.mutable_item());
    const auto count = known->find(notice.item().id());
    if ((count == known->end() ? 0 : count->second) == notice.item().count()) continue;
    if (!counts) counts = &told().edit(call, player.data.id());
    (*counts)[notice.item().id()] = notice.item().count();
    call.send(notice);
  }
}

void forget(Call& call) { told().erase(call, call.player().data.id()); }

void takeTaskReward(Call& call, const operation::MessageGetGardenItemRewardRequest& request) {
  Player& player = call.player();
  require(player.dayNumber() < kGardenDays, operation::eErrorcodeOperation_GardenItemRewardIsEnd);
  const auto& task = need(cfgRow<CheckinGardenCfg>(static_cast<int>(request.itemid())),
                          operation::eErrorcodeOperation_GardenItemRewardInvalidID);
  require(!contains(player.data.garden().tasks(), request.itemid()) && isFinished(player, task),
          operation::eErrorcodeOperation_GardenItemRewardNotComplete);
  player.data.mutable_garden()->add_tasks(request.itemid());
  spendAndGrant(call, {.grant = rules::rewardsOf(task.getReward())});

  operation::MessageGetGardenItemRewardResponse reply;
  describe(player, task, claimedTasks(player), *reply.mutable_item());
  call.send(reply);
}

/// Points collected: the value of every finished task of a day that has come, claimed or not.
uint32_t collectedPoints(const Player& player) {
  uint32_t points = 0;
  for (const CheckinGardenCfg* task : cfgRows<CheckinGardenCfg>()) {
    if (isFinished(player, *task)) points += static_cast<uint32_t>(std::max(task->getValue(), 0));
  }
  return points;
}

void takeBox(Call& call, const operation::MessageGetGardenRewardResquest& request) {
  Player& player = call.player();
  require(player.dayNumber() < kGardenDays, operation::eErrorcodeOperation_GardenRewardNotIsEnd);
  const auto& box = need(cfgRow<CheckinGardenrewardCfg>(static_cast<int>(request.rewardid())),
                         operation::eErrorcodeOperation_GardenRewardInvalidID);
  require(!contains(player.data.garden().boxes(), request.rewardid()),
          operation::eErrorcodeOperation_GardenRewardHasGot);
  require(std::cmp_greater_equal(collectedPoints(player), box.getPoint()),
          operation::eErrorcodeOperation_GardenRewardNotPoint);
  player.data.mutable_garden()->add_boxes(request.rewardid());
  spendAndGrant(call, {.grant = rules::rewardsOf(box.getReward())});

  operation::MessageGetGardenRewardResponse reply;
  listBoxes(player, reply);
  call.send(reply);
}

}  // namespace

void addGardenRoutes(Routes& routes) {
  routes.add(eMessageOperation_GetGardenInfo_C, getGarden);
  routes.add(eMessageOperation_GetGardenItemReward_C, takeTaskReward);
  routes.add(eMessageOperation_GetGardenReward_C, takeBox);
  routes.afterEach.emplace_back(follow);
  routes.onLeave.emplace_back(forget);
}

VELMORA_SERVER_ROUTES(addGardenRoutes);

}  // namespace server
