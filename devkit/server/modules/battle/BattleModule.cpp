// Entering a battle of each mode, and its result. The client fights the battle; the server deals the seeds and the
// sides, keeps them with the player, and fights the battle again from them and the reported spells before it believes
// the result.

#include <algorithm>
#include <map>
#include <stdexcept>

#include "Classes/base/util/Numbers.h"
#include "Classes/battle/BattleReplay.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/StoryRules.h"
#include "battle.pb.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "devkit/server/modules/battle/Duels.h"
#include "devkit/server/modules/story/LevelPlay.h"

namespace server {
namespace {

using namespace velmora;
namespace battle = msg::battle;
using Type = EnumBattleType;

// Starts a battle in the player's data, replacing the one that was open. The reference returned
// points into that data, so callers can add the activity, the jar or the other side. They do so
// after this call, because Clear would wipe it, and before requirePlayable, which judges the
// completed battle.
saved::OpenBattle& openBattle(Call& call, Type type, uint32_t zone, uint32_t refusal) {
  const Player& player = call.player();
  require(player.data.formation_size() > 0, refusal);
  saved::OpenBattle& opened = *call.player().data.mutable_battle();
  opened.Clear();
  opened.set_type(static_cast<uint32_t>(type));
  opened.set_zone(zone);
  // Six seeds, each at least 1. They are saved so that the replay draws the same random numbers as
  // the client's battle.
  for (int stream = 0; stream < 6; ++stream) opened.add_seeds(static_cast<uint32_t>(call.world.random(1, INT32_MAX)));
  *opened.mutable_own() = combatGroupOf(player);
  // A formation can name heroes and still yield no soldiers, so the finished side is checked too.
  require(opened.own().soldiers_size() > 0, refusal);
  return opened;
}

/// Another player, by role id; without one, the player meets its own formation.
battle::CombatGroup opponentOf(Call& call, uint64_t roleId) {
  // An id that the database does not know falls through to the player's own formation, just like 0
  // or the player's own id.
  if (roleId != 0 && roleId != call.player().data.id()) {
    if (std::optional<saved::Player> saved = call.world.database().load(roleId)) {
      Player other{.data = std::move(*saved)};
      return combatGroupOf(other);
    }
  }
  return combatGroupOf(call.player());
}

// Turns the saved battle into the form that the simulation takes. Both the check at entry and the
// replay use it, so they see the same battle. The entry points at the sides inside `opened`, which
// must outlive it and stay unchanged meanwhile. With no other side, the pointer is null.
BattleEntry entryOf(const saved::OpenBattle& opened) {
  BattleEntry entry{.type = static_cast<Type>(opened.type()),
                    .zoneId = opened.zone(),
                    .activityId = opened.activity(),
                    .jarId = opened.jar(),
                    .own = &opened.own(),
                    .other = opened.has_other() ? &opened.other() : nullptr,
                    .weaken = opened.weaken(),
                    .ownBuff = {opened.own_buff(), opened.own_buff_level()},
                    .enemyBuff = {opened.enemy_buff(), opened.enemy_buff_level()},
                    .bossHp = opened.boss_hp(),
                    .bossMaxHp = opened.boss_max_hp()};
  for (int stream = 0; stream < opened.seeds_size() && stream < 6; ++stream) entry.seeds[stream] = opened.seeds(stream);
  return entry;
}

/// The tables must hold everything that the battle names, or the client could not fight it.
void requirePlayable(const saved::OpenBattle& opened, uint32_t refusal) {
  require(entryOf(opened).isPlayable(), refusal);
}

// The map is built on first use, because ModeEnd objects in other source files register while
// static objects are still being set up.
std::map<Type, BattleEnd>& modeEnds() {
  static std::map<Type, BattleEnd> ends;
  return ends;
}

const AreaZoneCfg& needZone(uint32_t zoneId, uint32_t refusal) { return need(cfgRow<AreaZoneCfg>(zoneId), refusal); }

// The modes that fight the monsters of a zone.

void enterStoryLevel(Call& call, const battle::MessageIntoLevelsRequest& request) {
  // Level, earlier levels, entries and strength are checked before openBattle, so a refusal on any
  // of them leaves a battle already open as it was. Nothing is charged here: winStoryLevel gets
  // the strength error at the end of a won battle.
  const Player& player = call.player();
  const AreaZoneCfg& level = needZone(request.level(), battle::eErrorcodeBattle_IntoLevelInnerError);
  require(rules::isStoryLevel(level), battle::eErrorcodeBattle_IntoLevelInnerError);
  require(std::cmp_greater_equal(player.level(), level.getLevel_limit()), battle::eErrorcodeBattle_IntoLevelLVLimit);
  require(isLevelOpen(player, level), battle::eErrorcodeBattle_IntoLevelPreNotFinish);
  require(levelEntriesLeft(player, level) > 0, battle::eErrorcodeBattle_IntoLevelTimesNotEnough);
  require(player.get(Property::Strength) >= strengthCost(player, level),
          battle::eErrorcodeBattle_IntoLevelStrNotEnough);

  const saved::OpenBattle& opened =
      openBattle(call, Type::Story, request.level(), battle::eErrorcodeBattle_IntoLevelInnerError);
  requirePlayable(opened, battle::eErrorcodeBattle_IntoLevelInnerError);
  battle::MessageIntoLevelsResponse reply;
  reply.set_level(request.level());
  dealSeeds(opened, reply);
  *reply.mutable_group() = opened.own();
  call.send(reply);
}

/// The gold and experience levels, and the guard dungeons: levels of an activity that runs today.
const ActivityCfg& needActivityLevel(const Player& player, uint32_t activityId, const AreaZoneCfg& level,
                                     uint32_t refusal) {
  // An unknown activity, a day on which it does not run, used-up entries, too low a level and too
  // little strength share the one error that the caller passes. Strength is compared here but not
  // spent.
  const ActivityCfg& activity = need(cfgRow<ActivityCfg>(activityId), refusal);
  require(runsToday(activity), refusal);
  require(activityEntriesLeft(player, activity) > 0, refusal);
  require(std::cmp_greater_equal(player.level(), level.getLevel_limit()), refusal);
  require(std::cmp_greater_equal(player.get(Property::Strength), level.getEnergy_need()), refusal);
  return activity;
}

void enterGoldExpLevel(Call& call, const battle::MessageEnterGoldExpLevelRequest& request) {
  const AreaZoneCfg& level = needZone(request.level(), battle::eErrorcodeBattle_GoldInvalidLevelID);
  needActivityLevel(call.player(), request.activity(), level, battle::eErrorcodeBattle_GoldTimesLimit);
  saved::OpenBattle& opened = openBattle(call, Type::Warrior, request.level(), battle::eErrorcodeBattle_GoldInnerError);
  // Set between opening and checking: entryOf passes the activity on to the check, and rewardsOf
  // later uses it to find whose entries and rewards apply.
  opened.set_activity(request.activity());
  requirePlayable(opened, battle::eErrorcodeBattle_GoldConfigError);

  battle::MessageEnterGoldExpLevelResponse reply;
  reply.set_level(request.level());
  dealSeeds(opened, reply);
  *reply.mutable_group() = opened.own();
  call.send(reply);
}

void enterGuardLevel(Call& call, const battle::MessageEnterGuardLevelRequest& request) {
  const AreaZoneCfg& level = needZone(request.level(), battle::eErrorcodeBattle_GuardInvalidLevelID);
  needActivityLevel(call.player(), request.activity(), level, battle::eErrorcodeBattle_GuardTimesLimit);
  saved::OpenBattle& opened = openBattle(call, Type::Guard, request.level(), battle::eErrorcodeBattle_GuardInnerError);
  // Needed before the check and kept for the result, as in enterGoldExpLevel.
  opened.set_activity(request.activity());
  requirePlayable(opened, battle::eErrorcodeBattle_GuardConfigError);

  battle::MessageEnterGuardLevelResponse reply;
  reply.set_level(request.level());
  dealSeeds(opened, reply);
  *reply.mutable_group() = opened.own();
  call.send(reply);
}

// The duels.

saved::OpenBattle& openDuel(Call& call, Type type, uint32_t zone, uint64_t opponent, uint32_t refusal) {
  saved::OpenBattle& opened = openBattle(call, type, zone, refusal);
  *opened.mutable_other() = opponentOf(call, opponent);
  requirePlayable(opened, refusal);
  return opened;
}

/// The dice board names its level on the client's side: the result says which.
void enterRichLevel(Call& call) {
  // The opponent id 0 makes the player meet its own formation. The zone is provisional, and
  // reportResult replaces it with the level that the client names.
  const saved::OpenBattle& opened = openDuel(call, Type::Rich, kArenaZone, 0, battle::eErrorcodeBattle_RichInnerError);
  battle::MessageEnterRichLevelResponse reply;
  reply.set_level(opened.zone());
  dealSeeds(opened, reply);
  *reply.mutable_self() = opened.own();
  *reply.mutable_other() = opened.other();
  call.send(reply);
}

// The result.

SpellOrders ordersOf(const battle::MessageBattleResultRequest& request) {
  SpellOrders orders;
  for (const auto& order : request.orders()) {
    // Orders are gathered by index, and a repeated index adds to the earlier list instead of
    // replacing it: casters 1 and then 2 under index 7 become 1, 2.
    auto& casters = orders[order.index()];
    casters.insert(casters.end(), order.orderlist().begin(), order.orderlist().end());
  }
  return orders;
}

// Pays only the modes whose rewards follow from the zone. It is called for a win that the replay
// has confirmed, so the grade has been checked as well.
Goods rewardsOf(Call& call, const saved::OpenBattle& opened, uint32_t grade) {
  const AreaZoneCfg& level = *cfgRow<AreaZoneCfg>(opened.zone());
  switch (static_cast<Type>(opened.type())) {
    case Type::Story: return winStoryLevel(call, level, grade, battle::eErrorcodeBattle_IntoLevelStrNotEnough);
    case Type::Warrior:
    case Type::Guard:
      return winActivityLevel(call, *cfgRow<ActivityCfg>(opened.activity()), level,
                              battle::eErrorcodeBattle_GoldNoStrength);
    default: return {};  // the other modes keep their own accounts, with their screens
  }
}

// Settles the open battle in a fixed order: match the report to the battle, close it, fight it
// again, pay the level's rewards, then let the mode finish its own account. A battle given up
// skips everything between closing and the reply.
void reportResult(Call& call, const battle::MessageBattleResultRequest& request) {
  Player& player = call.player();
  require(player.data.has_battle(), battle::eErrorcodeBattle_ResultNotInCopy);
  // A copy, because clear_battle below empties the original while the replay, the rewards and the
  // mode's end still need it.
  saved::OpenBattle opened = player.data.battle();
  if (static_cast<Type>(opened.type()) == Type::Rich) opened.set_zone(request.levelid());
  // A report for another zone is refused before the battle is closed. For the dice board the line
  // above has just made the two equal.
  require(opened.zone() == request.levelid(), battle::eErrorcodeBattle_ResultNotInCopy);
  // Closed before any reward is paid, so a second report of the same battle finds none open.
  player.data.clear_battle();

  const auto result = static_cast<EnumBattleResult>(request.result());
  battle::MessageBattleResultResponse reply;
  reply.set_result(request.result());
  // A battle given up gets grade 0 whatever the client sent, since no replay has confirmed one.
  reply.set_grade(result == EnumBattleResult::Quit ? 0 : request.grade());
  if (result != EnumBattleResult::Quit) {
    require(result == EnumBattleResult::Win || result == EnumBattleResult::Lose,
            battle::eErrorcodeBattle_ResultInnerError);
    BattleReplay replay(ordersOf(request));
    // The replay must run to its end and then agree with both the reported result and the grade. A
    // lost battle is checked in the same way as a won one.
    require(replay.run(entryOf(opened)) && replay.confirms(result, request.grade()),
            battle::eErrorcodeBattle_ResultInnerError);
    // The damage comes from the replay and not from the report. It must be stored before the
    // mode's end is called, since that receives this copy.
    opened.set_boss_damage(rules::clampTo<uint32_t>(replay.getBossDamage()));
  }
  if (result == EnumBattleResult::Win) listGoods(rewardsOf(call, opened, request.grade()), *reply.mutable_basic());
  if (result != EnumBattleResult::Quit) {
    // A mode without a registered end is simply answered. Others get the same reply and can add to
    // it, as the arena does with its victory reward.
    if (const auto end = modeEnds().find(static_cast<Type>(opened.type())); end != modeEnds().end())
      end->second(call, opened, result, reply);
  }
  call.send(reply);
}

}  // namespace

// For callers that bring the other side ready made. The side is copied into the saved battle, so
// later changes to the opponent do not affect the replay.
saved::OpenBattle& openDuel(Call& call, Type type, uint32_t zone, const battle::CombatGroup& other, uint32_t refusal) {
  saved::OpenBattle& opened = openBattle(call, type, zone, refusal);
  *opened.mutable_other() = other;
  requirePlayable(opened, refusal);
  return opened;
}

saved::OpenBattle& openLevel(Call& call, Type type, uint32_t zone, uint32_t refusal) {
  // Tested first, so an unknown zone is refused before openBattle replaces the battle already
  // saved.
  needZone(zone, refusal);
  saved::OpenBattle& opened = openBattle(call, type, zone, refusal);
  requirePlayable(opened, refusal);
  return opened;
}

saved::OpenBattle& openJar(Call& call, uint32_t jar, uint32_t refusal) {
  saved::OpenBattle& opened = openBattle(call, Type::Team, kTeamZone, refusal);
  // The jar has to be in place before the check, because entryOf passes it on with the rest of the
  // battle.
  opened.set_jar(jar);
  requirePlayable(opened, refusal);
  return opened;
}

ModeEnd::ModeEnd(Type type, BattleEnd end) {
  // Each battle type can have one end. A second would be a programming mistake, and for a static
  // object such as arenaEnd the exception stops the program at start instead of dropping one
  // handler silently.
  if (!modeEnds().try_emplace(type, end).second) throw std::logic_error("two ends for one battle mode");
}

void addBattleRoutes(Routes& routes) {
  routes.add(eMessageBattle_IntoLevels_C, enterStoryLevel);
  routes.add(eMessageBattle_Result_C, reportResult);
  routes.add(eMessageBattle_EnterGoldExpLevel_C, enterGoldExpLevel);
  routes.add(eMessageBattle_EnterRichLevel_C, enterRichLevel);
  routes.add(eMessageBattle_EnterGuardLevel_C, enterGuardLevel);
}

VELMORA_SERVER_ROUTES(addBattleRoutes);

}  // namespace server
