// The tower: floors climbed one won battle at a time, each paying once when it is first won, and a daily reward by the
// highest floor won before the day began.

#include <algorithm>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/rules/Rewards.h"
#include "battle.pb.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/battle/Duels.h"
#include "tower.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace tower = msg::tower;
namespace battle = msg::battle;

constexpr uint32_t kFirstZone = 50000;

const TowerCfg* floorRow(uint32_t floor) { return floor == 0 ? nullptr : cfgRow<TowerCfg>(static_cast<int>(floor)); }

/// The player's tower, with the reward floor of today.
saved::Tower& towerOf(Player& player) {
  saved::Tower& climbed = *player.data.mutable_tower();
  if (climbed.reward_day() != player.data.day()) {
    climbed.set_reward_floor(climbed.cleared());
    climbed.set_reward_day(player.data.day());
  }
  return climbed;
}

void getTowerInfo(Call& call) {
  Player& player = call.player();
  const saved::Tower& climbed = towerOf(player);
  tower::MessageGetTowerInfoResponse reply;
  reply.set_floor(climbed.cleared() + 1);
  reply.set_hisfloor(climbed.reward_floor());
  reply.set_hostfloor(0);
  reply.set_hostslot(0);
  reply.set_hosttimestamp(0);
  reply.set_gotrewards(player.today(kTowerRewardTaken));
  reply.set_robtimes(0);
  reply.set_robtimestamp(0);
  call.send(reply);
}

/// Every floor asked for is named, the master 0 where nobody holds it.
void getFloorInfo(Call& call, const tower::MessageGetFloorInfoRequest& request) {
  const uint32_t low = std::max(1u, request.lowfloor());
  const uint32_t high = request.highfloor();
  require(low <= high && floorRow(high), tower::eErrorcodeTower_AreaConfigError);
  tower::MessageGetFloorInfoResponse reply;
  for (uint32_t floor = low; floor <= high; ++floor) {
    auto& info = *reply.add_floors();
    info.set_floor(floor);
    info.set_slots(static_cast<uint32_t>(std::max(0, floorRow(floor)->getPractice_num())));
    info.set_masterid(0);
    info.set_heroid(0);
    info.set_rolename("");
  }
  call.send(reply);
}

void drawRewards(Call& call, const tower::MessageDrawRewardsRequest& request) {
  require(request.area() == 0, tower::eErrorcodeTower_AreaInvalid);
  Player& player = call.player();
  const saved::Tower& climbed = towerOf(player);
  require(player.today(kTowerRewardTaken) == 0, tower::eErrorcodeTower_GotRewards);
  const TowerCfg* row = floorRow(climbed.reward_floor());
  require(row && !row->getDailyreward().empty(), tower::eErrorcodeTower_RewardsIsEmpty);
  const Goods rewards = spendAndGrant(call, {.grant = rules::rewardsOf(row->getDailyreward())});
  tower::MessageDrawRewardsResponse reply;
  reply.set_area(0);
  reply.set_gotrewards(player.countToday(kTowerRewardTaken));
  listGoods(rewards, *reply.mutable_rewards());
  call.send(reply);
}

/// Only the floor above the highest won.
void enterFloor(Call& call, const battle::MessageEnterTowerLevelRequest& request) {
  const saved::Tower& climbed = towerOf(call.player());
  require(request.floor() == climbed.cleared() + 1, battle::eErrorcodeBattle_CannotFightThisFloor);
  const TowerCfg* row = floorRow(request.floor());
  require(row != nullptr, battle::eErrorcodeBattle_CannotFightThisFloor);
  const auto zone = static_cast<uint32_t>(row->getZone_id() > 0 ? row->getZone_id() : kFirstZone + request.floor());
  const saved::OpenBattle& opened =
      openLevel(call, EnumBattleType::Tower, zone, battle::eErrorcodeBattle_FloorConfigError);
  battle::MessageEnterTowerLevelResponse reply;
  reply.set_floor(request.floor());
  reply.set_level(zone);
  dealSeeds(opened, reply);
  *reply.mutable_group() = opened.own();
  call.send(reply);
}

/// A won floor is climbed and pays what it pays the first time.
void endFloorBattle(Call& call, const saved::OpenBattle& opened, EnumBattleResult result,
                    battle::MessageBattleResultResponse& reply) {
  if (result != EnumBattleResult::Win) return;
  saved::Tower& climbed = towerOf(call.player());
  const uint32_t floor = climbed.cleared() + 1;
  const TowerCfg* row = floorRow(floor);
  if (!row || static_cast<uint32_t>(row->getZone_id() > 0 ? row->getZone_id() : kFirstZone + floor) != opened.zone())
    return;
  climbed.set_cleared(floor);
  Goods first;
  if (row->getFirst_reward() > 0)
    first.push_back({CommonResourceType::Pack, static_cast<uint32_t>(row->getFirst_reward()), 1});
  if (row->getFirst_money() > 0)
    first.push_back(amountOf(Property::GameCoin, static_cast<uint32_t>(row->getFirst_money())));
  if (row->getFirst_exp_player() > 0)
    first.push_back(amountOf(Property::Exp, static_cast<uint32_t>(row->getFirst_exp_player())));
  if (row->getFirst_exp_card() > 0)
    first.push_back(amountOf(Property::HeroExp, static_cast<uint32_t>(row->getFirst_exp_card())));
  listGoods(spendAndGrant(call, {.grant = first}), *reply.mutable_basic());
}

const ModeEnd towerEnd(EnumBattleType::Tower, endFloorBattle);

}  // namespace

void addTowerRoutes(Routes& routes) {
  routes.add(eMessageTower_TowerInfo_C, getTowerInfo);
  routes.add(eMessageTower_FloorInfo_C, getFloorInfo);
  routes.add(eMessageTower_DrawRewards_C, drawRewards);
  routes.add(eMessageBattle_EnterTowerLevel_C, enterFloor);
}

VELMORA_SERVER_ROUTES(addTowerRoutes);

}  // namespace server
