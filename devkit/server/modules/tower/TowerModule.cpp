// The tower: floors climbed one won battle at a time, each paying once when it is first won, and a daily reward by the
// highest floor won before the day began.

#include <algorithm>
#include <optional>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/model/rules/TowerRules.h"
#include "Classes/model/rules/VipRules.h"
#include "battle.pb.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/Townsfolk.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "devkit/server/modules/battle/Duels.h"
#include "tower.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace tower = msg::tower;
namespace battle = msg::battle;

// Used where a floor's row names no zone of its own: floor 12 is then fought in zone 50000 + 12 =
// 50012. enterFloor and endFloorBattle must derive the zone alike, since the second recognises the
// floor by it.
constexpr uint32_t kFirstZone = 50000;
// The one zone for robbing on floors whose row has no positive robareaid; unlike kFirstZone, the
// floor number is not added.
constexpr uint32_t kFirstRobZone = 999701;
/// How many of a floor's latest winners the tower shows.
constexpr uint32_t kRecentClimbers = 5;

// Gives null for floor 0, which stands for "no floor" in cleared, reward_floor and host_floor, so
// callers test the pointer instead of testing for 0 first.
const TowerCfg* floorRow(uint32_t floor) { return floor == 0 ? nullptr : cfgRow<TowerCfg>(static_cast<int>(floor)); }

/// The player's tower, with the reward floor of today.
saved::Tower& towerOf(Player& player) {
  saved::Tower& climbed = *player.data.mutable_tower();
  // The first call on a new day freezes the highest floor won so far. With 7 floors cleared
  // yesterday, the first call today stores 7; winning floor 8 afterwards leaves the reward at 7
  // until the next day. This holds only if towerOf runs before cleared is raised, as
  // endFloorBattle takes care to do.
  if (climbed.reward_day() != player.data.day()) {
    climbed.set_reward_floor(climbed.cleared());
    climbed.set_reward_day(player.data.day());
  }
  return climbed;
}

// Hosting: a role leaves its leader on a slot of a floor it has won; the hosting pays by the time it lasted, up to the
// floor's hosting time, when it ends.

int64_t hostingSeconds(uint32_t floor) { return int64_t{rules::hostingMinutes(floor)} * 60; }

/// A host as the floor shows him: his hero, his name, his power when he began, which the client lets fall, and the
/// power he has now.
struct Host {
  uint32_t slot = 0;
  uint64_t roleId = 0;
  uint32_t heroId = 0;
  std::string name;
  // Battle points stored when the hosting began; sent to the client together with the start.
  uint32_t fullPower = 0;
  // What is left of fullPower after the time hosted; masterOf ranks by this one.
  uint32_t power = 0;
  int64_t start = 0;
};

// Looks in the order of freshness: the caller's own state within this call, the live state of a
// session, then the saved row. The result is a copy, so changing it changes nothing for the role
// itself; none if the role is found nowhere.
std::optional<Player> hostPlayer(Call& call, uint64_t roleId) {
  if (roleId == call.player().data.id()) return call.player();
  if (const Session* session = call.world.findSession(roleId); session && session->player) return *session->player;
  if (std::optional<saved::Player> saved = call.world.database().load(roleId)) return Player{std::move(*saved)};
  return std::nullopt;
}

// Joins two records: the database says which roles hold slots on the floor, and each role's own
// tower says which hero, power and start belong to the hosting. A floor without a row gives an
// empty list.
std::vector<Host> hostsOf(Call& call, uint32_t floor) {
  std::vector<Host> hosts;
  const TowerCfg* row = floorRow(floor);
  if (!row) return hosts;
  for (const uint64_t roleId : call.world.database().hostsOf(floor)) {
    const std::optional<Player> host = hostPlayer(call, roleId);
    // Roles that cannot be loaded are left out, and so are those whose own record names another
    // floor, as their slot, hero and start would describe a different hosting.
    if (!host || host->data.tower().host_floor() != floor) continue;
    const saved::Tower& hosting = host->data.tower();
    // The values are given by position and must follow the order of the fields in Host; slot,
    // heroId, fullPower and power share a type, so a swap would still compile.
    hosts.push_back(
        {hosting.host_slot(), roleId, hosting.host_hero(), rules::shownName(host->data.name()), hosting.host_power(),
         rules::hostedPower(hosting.host_power(), secondsSince(hosting.host_start()), rules::hostingMinutes(floor)),
         hosting.host_start()});
  }
  return hosts;
}

/// The strongest host holds the floor.
const Host* masterOf(const std::vector<Host>& hosts) {
  // Ranks by present power, so a strong host who began long ago can lose the floor to a weaker one
  // who has just come. On equal power the first in the list wins. The pointer leads into the
  // vector, which must outlive it.
  const auto strongest = std::ranges::max_element(hosts, {}, &Host::power);
  return strongest == hosts.end() ? nullptr : &*strongest;
}

/// Pays the hosting for the time it lasted and frees its slot. Gives whether there was one.
bool endHosting(Call& call) {
  Player& player = call.player();
  saved::Tower& climbed = *player.data.mutable_tower();
  // A host_floor of 0 is the mark of hosting nowhere, for this check and for those of the
  // requests.
  if (climbed.host_floor() == 0) return false;
  if (const TowerCfg* row = floorRow(climbed.host_floor())) {
    // The end may be noticed late, so the time is capped: with a hosting time of 120 minutes, a
    // hosting ended after 200 minutes is paid for 7200 seconds, not 12000. Without a row nothing
    // is paid, but the hosting is still cleared below.
    const int64_t lasted = std::min(secondsSince(climbed.host_start()), hostingSeconds(climbed.host_floor()));
    Goods paid;
    for (const std::vector<int>& reward : {row->getPracticereward1(), row->getPracticereward2()}) {
      // A reward with fewer than four values is skipped, as its type and object are read by
      // position here and the whole entry goes to hostingPaid.
      if (reward.size() < 4) continue;
      if (const uint32_t count = rules::hostingPaid(reward, lasted))
        paid.push_back({static_cast<CommonResourceType>(reward[0]), static_cast<uint32_t>(reward[1]), count});
    }
    spendAndGrant(call, {.grant = paid});
  }
  call.world.database().dropHost(player.data.id());  // the robber's slot, if one took it, stays his
  // Cleared only after the payment, which reads the floor and the start.
  climbed.clear_host_floor();
  climbed.clear_host_slot();
  climbed.clear_host_start();
  climbed.clear_host_power();
  climbed.clear_host_hero();
  return true;
}

/// When its time has run out, or a robber has taken its slot.
bool hostingIsOver(World& world, const Player& player) {
  const saved::Tower& climbed = player.data.tower();
  if (climbed.host_floor() == 0) return false;
  const TowerCfg* row = floorRow(climbed.host_floor());
  // The time is tested before the database is asked. The last test is how a robbed player is found
  // out: endRobBattle changes the slot's holder but leaves the victim's own record, which goes on
  // naming the slot until endHosting clears it.
  return !row || secondsSince(climbed.host_start()) >= hostingSeconds(climbed.host_floor()) ||
         world.database().hostAt(climbed.host_floor(), climbed.host_slot()) != player.data.id();
}

/// A hosting that is over ends by itself, and the player hears of it.
void endIfOver(Call& call) {
  // The order matters: endHosting pays and clears, so it may run only once the hosting is known to
  // be over. The notice goes out only if something was ended.
  if (hostingIsOver(call.world, call.player()) && endHosting(call)) call.send(tower::MessageEndHostNotify());
}

void getTowerInfo(Call& call) {
  // Comes first so that the reply shows no hosting that has already run out.
  endIfOver(call);
  Player& player = call.player();
  const saved::Tower& climbed = towerOf(player);
  tower::MessageGetTowerInfoResponse reply;
  // The floor to fight next, one above the highest won; 1 for a player who has won none.
  reply.set_floor(climbed.cleared() + 1);
  reply.set_hisfloor(climbed.reward_floor());
  reply.set_hostfloor(climbed.host_floor());
  reply.set_hostslot(climbed.host_slot());
  // A negative time would turn into a huge number in the unsigned field, hence the floor of 0.
  reply.set_hosttimestamp(static_cast<uint64_t>(std::max<int64_t>(0, climbed.host_start())));
  reply.set_gotrewards(player.today(kTowerRewardTaken));
  reply.set_robtimes(player.today(kTowerRobs));
  reply.set_robtimestamp(static_cast<uint64_t>(std::max<int64_t>(0, climbed.rob_time())));
  // Those who won the floor to fight lately, with the hero that leads them now, and then the townsfolk who have
  // climbed past it.
  const uint32_t next = climbed.cleared() + 1;
  // One more than can be shown is asked for, so that leaving out the caller still allows a full
  // list of five.
  for (const uint64_t roleId : call.world.database().climbersOf(next, kRecentClimbers + 1)) {
    if (roleId == player.data.id() || std::cmp_equal(reply.recentlist_size(), kRecentClimbers)) continue;
    const std::optional<Player> climber = hostPlayer(call, roleId);
    if (!climber) continue;
    auto& recent = *reply.add_recentlist();
    recent.set_roleid(roleId);
    recent.set_heroid(climber->data.leader());
  }
  // Townsfolk fill only the places that real climbers left free: with three of those found, at
  // most two follow.
  for (const Townsman& townsman : townsfolk()) {
    if (townsman.towerFloor < next || std::cmp_equal(reply.recentlist_size(), kRecentClimbers)) continue;
    auto& recent = *reply.add_recentlist();
    recent.set_roleid(townsman.roleId);
    recent.set_heroid(townsman.leader);
  }
  call.send(reply);
}

/// Every floor asked for is named, the master 0 where nobody holds it.
void getFloorInfo(Call& call, const tower::MessageGetFloorInfoRequest& request) {
  // A request from floor 0 is read as one from floor 1, since floor 0 has no row.
  const uint32_t low = std::max(1u, request.lowfloor());
  const uint32_t high = request.highfloor();
  // Requiring a row for the highest floor also bounds the loop below, which otherwise would run as
  // far as the client asks. Floors between the two are not checked; one without a row simply has
  // no hosts.
  require(low <= high && floorRow(high), tower::eErrorcodeTower_AreaConfigError);
  tower::MessageGetFloorInfoResponse reply;
  for (uint32_t floor = low; floor <= high; ++floor) {
    auto& info = *reply.add_floors();
    info.set_floor(floor);
    info.set_slots(static_cast<uint32_t>(rules::hostingSlots(floor)));
    const std::vector<Host> hosts = hostsOf(call, floor);
    // Points into this round's hosts, so its values are copied into the reply before the round
    // ends.
    const Host* master = masterOf(hosts);
    info.set_masterid(master ? master->roleId : 0);
    info.set_heroid(master ? master->heroId : 0);
    info.set_rolename(master ? master->name : "");
  }
  call.send(reply);
}

void getFloorHosts(Call& call, const tower::MessageGetFloorHostInfoRequest& request) {
  require(floorRow(request.floor()) != nullptr, tower::eErrorcodeTower_FloorInvalid2);
  const std::vector<Host> hosts = hostsOf(call, request.floor());
  // Chosen by present power, while the slots below carry the starting power and start time; the
  // master therefore need not be the host with the largest number in the reply.
  const Host* master = masterOf(hosts);
  tower::MessageGetFloorHostInfoResponse reply;
  reply.set_floor(request.floor());
  reply.set_masterid(master ? master->roleId : 0);
  for (const Host& host : hosts) {
    auto& slot = *reply.add_hostslots();
    slot.set_slot(host.slot);
    slot.set_roleid(host.roleId);
    slot.set_heroid(host.heroId);
    slot.set_rolename(host.name);
    slot.set_battlepoint(host.fullPower);
    slot.set_timestamp(static_cast<uint64_t>(std::max<int64_t>(0, host.start)));
  }
  call.send(reply);
}

void startHosting(Call& call, const tower::MessageStartHostRequest& request) {
  // A hosting that has run out must be paid and cleared before the checks, or it would still count
  // as hosting and refuse the new one.
  endIfOver(call);
  Player& player = call.player();
  saved::Tower& climbed = towerOf(player);
  const TowerCfg* row = floorRow(request.floor());
  require(row != nullptr, tower::eErrorcodeTower_FloorInvalid3);
  require(request.floor() <= climbed.cleared(), tower::eErrorcodeTower_CantHostThisFloor);
  require(climbed.host_floor() == 0, tower::eErrorcodeTower_HaveHosting);
  // Slots count from 1: with a practice_num of 3, slots 1 to 3 pass while 0 and 4 are refused.
  require(request.slot() >= 1 && std::cmp_less_equal(request.slot(), row->getPractice_num()),
          tower::eErrorcodeTower_InvalidSlot);
  // hostAt gives the holder's role id, and 0 for a free slot.
  require(call.world.database().hostAt(request.floor(), request.slot()) == 0, tower::eErrorcodeTower_HostSlotFull);
  // The slot in the database and the host fields of the player change together. If only one were
  // set, hostingIsOver would end the hosting at once, or the slot would stay taken with nobody
  // shown on it.
  call.world.database().setHost(request.floor(), request.slot(), player.data.id());
  climbed.set_host_floor(request.floor());
  climbed.set_host_slot(request.slot());
  climbed.set_host_start(now());
  // Power and hero are fixed at the start; a later change of formation or leader does not alter
  // the hosting.
  climbed.set_host_power(battlePointOf(player));
  climbed.set_host_hero(player.data.leader());
  tower::MessageStartHostResponse reply;
  reply.set_floor(request.floor());
  reply.set_slot(request.slot());
  reply.set_timestamp(static_cast<uint64_t>(climbed.host_start()));
  call.send(reply);
}

void stopHosting(Call& call) {
  const saved::Tower& climbed = call.player().data.tower();
  // Copied before endHosting clears them, because climbed refers to the live record and the reply
  // would otherwise name floor 0 and slot 0.
  const uint32_t floor = climbed.host_floor(), slot = climbed.host_slot();
  // The call inside the check does the work: it pays and frees the slot, and refuses only when
  // there was no hosting. One that has just run out is settled here too, and answered by the reply
  // instead of the notice.
  require(endHosting(call), tower::eErrorcodeTower_NotHosting);
  tower::MessageCancelHostResponse reply;
  reply.set_floor(floor);
  reply.set_slot(slot);
  call.send(reply);
}

/// Robbing: another role's host, on a floor that the robber has won, while the robber hosts nowhere; the day's robs and
/// the wait between two robs are counted from the battle's start. The host is weakened by the time he has hosted.
void rob(Call& call, const battle::MessageStartTowerRobRequest& request) {
  // Settles the robber's own finished hosting first, so that it does not block the rob at the
  // host_floor check.
  endIfOver(call);
  Player& player = call.player();
  saved::Tower& climbed = towerOf(player);
  const TowerCfg* row = floorRow(request.floor());
  require(row != nullptr, battle::eErrorcodeBattle_FloorIsInvalid);
  require(request.floor() <= climbed.cleared(), battle::eErrorcodeBattle_CantRobThisFloor);
  require(climbed.host_floor() == 0, battle::eErrorcodeBattle_HostOtherFloor);
  require(std::cmp_less(player.today(kTowerRobs), player.vip().getTowerrobtimes()),
          battle::eErrorcodeBattle_TowerRobNoTimes);
  // A rob_time of 0 means no wait at all, either before the first rob or after clearRobCoolDown.
  require(climbed.rob_time() == 0 || secondsSince(climbed.rob_time()) >= rules::towerRobCoolDown(),
          battle::eErrorcodeBattle_TowerRobInCD);
  const uint64_t holder = call.world.database().hostAt(request.floor(), request.slot());
  std::optional<Player> host = holder ? hostPlayer(call, holder) : std::nullopt;
  // A host whose time is up may still stand in the database until their hosting is ended; such a
  // slot counts as empty here. The test of host comes first because hostingIsOver needs a player.
  require(host && !hostingIsOver(call.world, *host), battle::eErrorcodeBattle_NobodyHosting);

  const uint32_t zone = row->getRobareaid() > 0 ? static_cast<uint32_t>(row->getRobareaid()) : kFirstRobZone;
  saved::OpenBattle& opened = openDuel(call, EnumBattleType::TowerRob, zone, combatGroupOf(*host),
                                       battle::eErrorcodeBattle_NotFoundTowerRobLevel);
  // The same decline that hostsOf applies to the host's power, reckoned on 100 instead, so the
  // battle gets a percentage. It is fixed when the battle opens and does not fall further during
  // the fight.
  opened.set_weaken(
      rules::hostedPower(100, secondsSince(host->data.tower().host_start()), rules::hostingMinutes(request.floor())));
  // Counted after the checks, so a refused request uses up neither a rob of the day nor the wait.
  // Losing or abandoning the battle does not give the rob back.
  player.countToday(kTowerRobs);
  climbed.set_rob_time(now());
  // Floor, slot and holder are remembered for endRobBattle, which takes its target from here and
  // not from the battle.
  climbed.set_rob_floor(request.floor());
  climbed.set_rob_slot(request.slot());
  climbed.set_rob_host(holder);

  battle::MessageStartTowerRobResponse reply;
  reply.set_floor(request.floor());
  reply.set_slot(request.slot());
  reply.set_level(zone);
  reply.set_weaken(opened.weaken());
  dealSeeds(opened, reply);
  *reply.mutable_self() = opened.own();
  *reply.mutable_other() = opened.other();
  call.send(reply);
}

/// A won rob takes the slot, if its host still holds it, and the robber hosts there from now.
void endRobBattle(Call& call, const saved::OpenBattle&, EnumBattleResult result, battle::MessageBattleResultResponse&) {
  Player& player = call.player();
  saved::Tower& climbed = *player.data.mutable_tower();
  const uint32_t floor = climbed.rob_floor(), slot = climbed.rob_slot();
  const uint64_t holder = climbed.rob_host();
  // Forgotten whatever the result, so that a later battle cannot end on an old target.
  climbed.clear_rob_floor();
  climbed.clear_rob_slot();
  climbed.clear_rob_host();
  Database& hosts = call.world.database();
  // The slot may have changed while they fought: if the host has left or another robber came
  // first, hostAt no longer gives the remembered holder and the win takes nothing. Nor does it if
  // the robber has begun hosting meanwhile, as a role hosts one slot at a time.
  if (result != EnumBattleResult::Win || climbed.host_floor() != 0 || hosts.hostAt(floor, slot) != holder) return;
  // Only the database entry of the old host goes. Their own record is left for endHosting, which
  // pays them once hostingIsOver notices the new holder.
  hosts.dropHost(holder);
  hosts.setHost(floor, slot, player.data.id());
  climbed.set_host_floor(floor);
  climbed.set_host_slot(slot);
  climbed.set_host_start(now());
  // The robber starts at full power and with a fresh hosting time; nothing carries over from the
  // old host.
  climbed.set_host_power(battlePointOf(player));
  climbed.set_host_hero(player.data.leader());
}

const ModeEnd robEnd(EnumBattleType::TowerRob, endRobBattle);

void clearRobCoolDown(Call& call) {
  Player& player = call.player();
  saved::Tower& climbed = towerOf(player);
  require(rules::vipGrants(player.vipLevel(), &VipCfg::getClearrobcd, rules::VipSwitch::NotZero),
          tower::eErrorcodeTower_CantClearTowerCD);
  // Refused when no wait is running, so that nobody pays for nothing.
  require(climbed.rob_time() != 0 && secondsSince(climbed.rob_time()) < rules::towerRobCoolDown(),
          tower::eErrorcodeTower_DontClearTowerCD);
  const uint32_t price = rules::towerRobResetPrice();
  // Pays before the reset, with a refusal of its own when the money is short. Only the wait is
  // lifted: the count of the day's robs stays as it is.
  spendAndGrant(call, {.spend = {amountOf(Property::Money, price)}, .shortage = tower::eErrorcodeTower_MoneyNotEnough});
  climbed.set_rob_time(0);
  tower::MessageClearRobCDResponse reply;
  reply.set_price(price);
  call.send(reply);
}

void drawRewards(Call& call, const tower::MessageDrawRewardsRequest& request) {
  require(request.area() == 0, tower::eErrorcodeTower_AreaInvalid);
  Player& player = call.player();
  const saved::Tower& climbed = towerOf(player);
  require(player.today(kTowerRewardTaken) == 0, tower::eErrorcodeTower_GotRewards);
  const TowerCfg* row = floorRow(climbed.reward_floor());
  // A player who had won nothing when the day's floor was frozen has reward floor 0, hence no row,
  // and is refused even after winning floors today.
  require(row && !row->getDailyreward().empty(), tower::eErrorcodeTower_RewardsIsEmpty);
  const Goods rewards = spendAndGrant(call, {.grant = rules::rewardsOf(row->getDailyreward())});
  tower::MessageDrawRewardsResponse reply;
  reply.set_area(0);
  // Marks the reward as taken, which the check above reads on a second request.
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
  // This zone is stored in the opened battle and is what endFloorBattle later compares.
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
  // towerOf and not the bare record: if the day turned during the battle, today's reward floor
  // must be frozen before this win raises cleared.
  saved::Tower& climbed = towerOf(call.player());
  const uint32_t floor = climbed.cleared() + 1;
  const TowerCfg* row = floorRow(floor);
  // The floor is inferred as the next one to win, not carried by the battle, so its zone must
  // match the one fought. If cleared is 11, the win counts for floor 12 only if the battle ran in
  // floor 12's zone; otherwise nothing is recorded or paid.
  if (!row || static_cast<uint32_t>(row->getZone_id() > 0 ? row->getZone_id() : kFirstZone + floor) != opened.zone())
    return;
  climbed.set_cleared(floor);
  // Feeds the list of recent winners that getTowerInfo shows to players about to fight this floor.
  call.world.database().addClimber(floor, call.player().data.id(), now());
  Goods first;
  // Amounts of 0 or less mean no such reward; testing first also keeps a negative number from
  // becoming a huge unsigned one.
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
  routes.add(eMessageTower_FloorHostInfo_C, getFloorHosts);
  routes.add(eMessageTower_StartHost_C, startHosting);
  routes.add(eMessageTower_CancelHost_C, stopHosting);
  routes.add(eMessageTower_ClearRobCD_C, clearRobCoolDown);
  routes.add(eMessageBattle_StartTowerRob_C, rob);
  // Settles on arrival a hosting that ran out or was robbed while the player was away; the tick
  // below looks only at sessions with a player.
  routes.onEnter.emplace_back(endIfOver);
  routes.onTick.emplace_back([](World& world) {
    for (const auto& session : world.sessions()) {
      // The test comes before the transaction, so one is opened only for players with something to
      // settle; endIfOver then tests again inside it.
      if (session->player && hostingIsOver(world, *session->player))
        world.transact(session->player->data.id(), endIfOver);
    }
  });
}

VELMORA_SERVER_ROUTES(addTowerRoutes);

}  // namespace server
