// The world boss: one boss for each appearance of its activity (the activity's window on one day), whose hit points
// every fighter of the zone wears down; the hall where its fighters walk up to it; revives, inspires, the damage
// ranking, and the mails of the last blow and of the damage places when the boss falls or its time runs out.
//
// What a fighter has done in an appearance is saved with him, so the boss's state follows from the fighters of the
// zone: its hit points are those of its level less all their damage, and its killer is whoever dealt the last blow.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "activity.pb.h"
#include "battle.pb.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/Kept.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/Mailbox.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/Town.h"
#include "devkit/server/modules/battle/Duels.h"
#include "devkit/server/modules/story/LevelPlay.h"
#include "devkit/server/modules/worldboss/BossHall.h"
#include "scene.pb.h"
#include "utils.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace activity = msg::activity;
namespace battle = msg::battle;
namespace scene = msg::scene;

/// How close to the boss line a fighter must stand to attack: the client reports its walk just before it attacks.
constexpr int kAttackReach = 60;
/// The walkable band of the hall.
constexpr int kLowest = 30;
constexpr int kHighest = 270;
constexpr int kLeftmost = 80;
/// Newcomers stand this far apart, along this many places.
constexpr int kEntranceStep = 90;
constexpr int kEntranceSteps = 8;
/// The walkers keep this far short of the boss line, and left of where the hall's advance arrow stands when the view
/// is at the hall's start: 145 from the right edge of the narrowest window (960), less half the arrow and half a
/// figure. The arrow is drawn over every figure, and further right it would cover them.
constexpr int kWalkersShortOfLine = 200;
constexpr int kWalkersRightmost = 960 - 145 - 60 - 65;
/// They stroll at the back of the band, behind the places where fighters come in (the hall's bornpos, at 150 and
/// below): a figure further down is drawn in front, and would hide whoever has just come in.
constexpr int kWalkersFront = 170;

// An appearance of a boss.

struct Appearance {
  const ActivityCfg* activity = nullptr;
  const BossBossshowCfg* show = nullptr;
  int day = 0;
  rules::DailyWindow window;

  uint32_t id() const { return static_cast<uint32_t>(activity->getId()); }
  int64_t begin() const { return now() - TimeUtilGetHMSTimeStamp(now()) + window.start; }
  int64_t end() const { return begin() + (window.end - window.start); }
  bool hasBegun() const { return TimeUtilGetHMSTimeStamp(now()) >= window.start; }
  bool isOver() const { return TimeUtilGetHMSTimeStamp(now()) >= window.end; }
  /// The boss is met at the level that its activity asks of its fighters.
  int level() const { return activity->getOpen(); }
  uint32_t hitPoints() const { return rules::bossHitPoints(level()); }
};

bool isBoss(const ActivityCfg& row) { return static_cast<ActivitySort>(row.getSort()) == ActivitySort::WorldBoss; }

/// Today's appearance of the boss of that activity; none on a day it does not come, or for another activity.
std::optional<Appearance> appearanceOf(uint32_t activityId) {
  const ActivityCfg* row = cfgRow<ActivityCfg>(static_cast<int>(activityId));
  if (!row || !isBoss(*row) || !runsToday(*row)) return std::nullopt;
  const BossBossshowCfg* show = cfgRow<BossBossshowCfg>(row->getId());
  if (!show) return std::nullopt;
  return Appearance{row, show, dayOf(now()), rules::activityWindow(*row)};
}

bool isOf(const saved::WorldBoss& fight, const Appearance& boss) {
  return fight.day() == boss.day && fight.activity() == boss.id();
}

/// The player's part in the appearance; a part in an earlier one gives way, but for the total damage.
saved::WorldBoss& partIn(Player& player, const Appearance& boss) {
  saved::WorldBoss& fight = *player.data.mutable_world_boss();
  if (!isOf(fight, boss)) {
    const uint64_t total = fight.total_damage();
    fight.Clear();
    fight.set_day(boss.day);
    fight.set_activity(boss.id());
    fight.set_total_damage(total);
  }
  return fight;
}

saved::WorldBoss partOf(const Player& player, const Appearance& boss) {
  return isOf(player.data.world_boss(), boss) ? player.data.world_boss() : saved::WorldBoss();
}

/// Everyone of the zone who has fought the appearance: the caller as he stands, the others as saved.
struct Fighter {
  uint64_t roleId;
  std::string name;
  saved::WorldBoss part;
};

std::vector<Fighter> fightersOf(World& world, uint32_t zone, const Appearance& boss, const Player* self) {
  std::vector<Fighter> fighters;
  const auto add = [&](const saved::Player& data) {
    if (isOf(data.world_boss(), boss) && data.world_boss().damage() > 0)
      fighters.push_back({data.id(), rules::shownName(data.name()), data.world_boss()});
  };
  if (self) add(self->data);
  for (const saved::Player& saved : world.database().loadAll()) {
    if (saved.zone() != zone || (self && saved.id() == self->data.id())) continue;
    add(saved);
  }
  // The ranking: most damage first, the earlier role before the later one.
  std::ranges::sort(fighters, [](const Fighter& a, const Fighter& b) {
    return a.part.damage() != b.part.damage() ? a.part.damage() > b.part.damage() : a.roleId < b.roleId;
  });
  return fighters;
}

struct BossState {
  uint32_t hp = 0;
  std::string killer;
};

BossState stateOf(const Appearance& boss, const std::vector<Fighter>& fighters) {
  uint64_t dealt = 0;
  BossState state;
  for (const Fighter& fighter : fighters) {
    dealt += fighter.part.damage();
    if (fighter.part.killed()) state.killer = fighter.name;
  }
  state.hp = static_cast<uint32_t>(dealt >= boss.hitPoints() ? 0 : boss.hitPoints() - dealt);
  if (!state.killer.empty()) state.hp = 0;
  return state;
}

BossState stateOf(Call& call, const Appearance& boss) {
  return stateOf(boss, fightersOf(call.world, call.session.zone, boss, &call.player()));
}

// The hall.

struct InHall {
  uint32_t zone = 0;
  uint32_t activity = 0;
  Session::Spot at;
  bool fighting = false;   ///< has begun a battle and not yet reported it
  bool returning = false;  ///< back from a battle: the hall is sent until the client asks for the boss
};

Kept<const Session*, InHall>& hall() {
  static Kept<const Session*, InHall> present;
  return present;
}

const InHall* hallOf(const Session& session) { return hall().find(&session); }

/// A few fighters of the realm who walk about the hall, so that it is never empty. Their ids lie above any role's.
struct Walker {
  uint64_t roleId;
  const char* name;
  uint32_t race;
  Session::Spot at;
  int restTicks = 0;
};

std::vector<Walker>& walkers() {
  static std::vector<Walker> walking{{9'000'000'101, "Marla", 10002, {300, 220}},
                                     {9'000'000'102, "Tobin", 20001, {640, 250}},
                                     {9'000'000'103, "Yara", 30002, {160, 240}}};
  return walking;
}

template <class Visit>
void forOthersInHall(const Session& self, const InHall& where, Visit visit) {
  for (const auto& [session, other] : hall()) {
    if (session != &self && other.zone == where.zone && other.activity == where.activity) visit(*session, other);
  }
}

scene::SceneUnit unitOf(uint64_t roleId, const std::string& name, uint32_t race, Session::Spot at) {
  scene::SceneUnit unit;
  unit.set_roleid(roleId);
  unit.set_rolename(name);
  unit.mutable_avatar()->set_race(race);
  unit.set_pos_x(at.x);
  unit.set_pos_y(at.y);
  return unit;
}

scene::SceneUnit unitOf(const Session& session, const InHall& where) {
  const saved::Player& data = session.player->data;
  return unitOf(data.id(), rules::shownName(data.name()), data.leader(), where.at);
}

const SceneCfg* hallScene(const Appearance& boss) { return cfgRow<SceneCfg>(boss.show->getScene()); }

/// Where fighters come in: left of the boss line, a step apart from whoever is in the hall already.
Session::Spot entrance(World& world, const Appearance& boss) {
  const SceneCfg* place = hallScene(boss);
  const auto& spots = place ? place->getBornpos() : std::vector<std::vector<int>>();
  if (spots.empty()) return {kLeftmost, kLowest};
  const int pick = world.random(0, static_cast<int>(spots.size()) - 1);
  const auto present = static_cast<int>(
      std::ranges::count_if(hall(), [&boss](const auto& entry) { return entry.second.activity == boss.id(); }));
  return {rules::cellAt(spots, pick, 0) + kEntranceStep * (present % kEntranceSteps), rules::cellAt(spots, pick, 1)};
}

/// The hall as its newcomer sees it: the scene, then everyone in it.
scene::MessageEnterScene hallEntry(const Appearance& boss, const InHall& where) {
  scene::MessageEnterScene entry;
  entry.set_sceneid(static_cast<uint32_t>(boss.show->getScene()));
  entry.set_resource(static_cast<uint32_t>(boss.show->getScene()));
  entry.set_pos_x(where.at.x);
  entry.set_pos_y(where.at.y);
  return entry;
}

scene::MessageUnitList hallPeople(const Session& self, const InHall& where) {
  scene::MessageUnitList present;
  ListRoom room(present);
  const auto show = [&present, &room](scene::SceneUnit unit) {
    if (room.take(unit)) *present.add_list() = std::move(unit);
  };
  for (const Walker& walker : walkers()) show(unitOf(walker.roleId, walker.name, walker.race, walker.at));
  forOthersInHall(self, where, [&show](const Session& other, const InHall& there) { show(unitOf(other, there)); });
  return present;
}

/// Tells the others in the hall that the player has gone from it.
bool tellOfLeaving(Call& call) {
  const InHall* where = hallOf(call.session);
  if (!where) return false;
  scene::MessageUnitLeave news;
  news.set_roleid(call.player().data.id());
  forOthersInHall(call.session, *where,
                  [&call, &news](const Session& other, const InHall&) { call.sendTo(other, news); });
  return true;
}

void leaveHall(Call& call) {
  if (tellOfLeaving(call)) hall().erase(call, &call.session);
}

/// A player who stops playing has left the hall. Within a request that is undone (a second login that fails), he
/// stays, as nobody was told that he left.
void quitHall(Call& call) { leaveHall(call); }

// The checks of every request of the boss.

struct Refusals {
  uint32_t sort;
  uint32_t notStarted;
  uint32_t over;
  uint32_t level;
};

/// The boss of a running appearance that the player may fight. `over` is not checked when it is 0.
Appearance needBoss(Call& call, uint32_t activityId, const Refusals& refusals) {
  const ActivityCfg* row = cfgRow<ActivityCfg>(static_cast<int>(activityId));
  require(row && isBoss(*row), refusals.sort);
  const std::optional<Appearance> boss = appearanceOf(activityId);
  require(boss.has_value() && boss->hasBegun(), refusals.notStarted);
  if (refusals.over != 0) require(!boss->isOver(), refusals.over);
  require(std::cmp_greater_equal(call.player().level(), row->getOpen()), refusals.level);
  return *boss;
}

// Mails.

/// Mails each fighter of the appearance, once: the last blow's mail to the killer, each place's mail to its holder.
void sendRewards(World& world, uint32_t zone, const Appearance& boss, Call* call) {
  const std::vector<int> mails = rules::bossRewardMails(boss.level());
  const std::vector<Fighter> fighters = fightersOf(world, zone, boss, call ? &call->player() : nullptr);
  for (size_t place = 0; place < fighters.size(); ++place) {
    const Fighter& fighter = fighters[place];
    if (fighter.part.rewarded()) continue;
    std::vector<uint32_t> due;
    if (fighter.part.killed() && !mails.empty()) due.push_back(static_cast<uint32_t>(mails[0]));
    if (place + 1 < mails.size()) due.push_back(static_cast<uint32_t>(mails[place + 1]));
    const auto reward = [&](Call& receiver) {
      for (const uint32_t mail : due) {
        if (std::optional<Mail> letter = mailOf(mail)) deliverMail(receiver, std::move(*letter));
      }
      receiver.player().data.mutable_world_boss()->set_rewarded(true);
    };
    if (call) {
      world.join(*call, fighter.roleId, reward);
    } else {
      world.transact(fighter.roleId, reward);
    }
  }
}

// The requests.

void enterHall(Call& call, const activity::MessageEnterBossHall& request) {
  const Appearance boss =
      needBoss(call, request.activityid(),
               {activity::eErrorcodeActivity_BossSortInvalid5, activity::eErrorcodeActivity_BossNotStart,
                activity::eErrorcodeActivity_BossHasEnd, activity::eErrorcodeActivity_BossLevelNotEnough});
  require(hallScene(boss) != nullptr, activity::eErrorcodeActivity_BossNotOpen);
  require(stateOf(call, boss).hp > 0, activity::eErrorcodeActivity_BossHasEnd);

  // Coming back after the connection dropped, a fighter is let in again where he stood.
  leaveTown(call);
  leaveHall(call);
  InHall& where = hall().edit(call, &call.session);
  where = {call.session.zone, boss.id(), entrance(call.world, boss)};
  call.send(hallEntry(boss, where));
  call.send(hallPeople(call.session, where));
  scene::MessageUnitEnter news;
  *news.mutable_unit() = unitOf(call.session, where);
  forOthersInHall(call.session, where,
                  [&call, &news](const Session& other, const InHall&) { call.sendTo(other, news); });
}

void leaveScene(Call& call) {
  if (hallOf(call.session)) {
    leaveHall(call);
    enterTown(call);
  }
  // The leave has no answer of its own: a report without a fault says that it is done.
  msg::utils::MessageUtilsErrorcode done;
  done.set_cmd(eMessageScene_LeaveScene_C);
  done.set_result(0);
  call.send(done);
}

void getBossInfo(Call& call, const activity::MessageGetBossInfoRequest& request) {
  const Appearance boss =
      needBoss(call, request.activityid(),
               {activity::eErrorcodeActivity_BossSortInvalid, activity::eErrorcodeActivity_BossNotStart1, 0,
                activity::eErrorcodeActivity_BossLevelNotEnough1});
  if (hallOf(call.session)) hall().edit(call, &call.session).returning = false;
  const saved::WorldBoss part = partOf(call.player(), boss);
  activity::MessageGetBossInfoResponse reply;
  reply.set_damage(part.damage());
  reply.set_bosshp(stateOf(call, boss).hp);
  reply.set_totalhp(boss.hitPoints());
  reply.set_revivetime(static_cast<uint64_t>(std::max<int64_t>(0, part.revive_time())));
  reply.set_inspirevalue(part.inspires());
  reply.set_attacktimes(part.attacks());
  reply.set_revivetimes(part.revives());
  reply.set_lastdamage(part.last_damage());
  call.send(reply);
}

void getDamageList(Call& call, const activity::MessageDamageListRequest& request) {
  const Appearance boss =
      needBoss(call, request.activityid(),
               {activity::eErrorcodeActivity_BossSortInvalid2, activity::eErrorcodeActivity_BossNotStart4, 0,
                activity::eErrorcodeActivity_BossLevelNotEnough4});
  activity::MessageDamageListResponse reply;
  reply.set_damage(partOf(call.player(), boss).damage());
  // The ranking goes down as far as one message holds.
  ListRoom room(reply);
  for (const Fighter& fighter : fightersOf(call.world, call.session.zone, boss, &call.player())) {
    activity::MessageDamageListResponse::Damage row;
    row.set_roleid(fighter.roleId);
    row.set_rolename(fighter.name);
    row.set_damage(fighter.part.damage());
    if (!room.take(row)) continue;
    *reply.add_damagelist() = std::move(row);
  }
  call.send(reply);
}

void revive(Call& call, const activity::MessageBossReviveRequest& request) {
  const Appearance boss =
      needBoss(call, request.activityid(),
               {activity::eErrorcodeActivity_BossSortInvalid3, activity::eErrorcodeActivity_BossNotStart2,
                activity::eErrorcodeActivity_BossHasEnd2, activity::eErrorcodeActivity_BossLevelNotEnough2});
  saved::WorldBoss& part = partIn(call.player(), boss);
  require(part.revive_time() >= now(), activity::eErrorcodeActivity_BossNotInCD);
  spendAndGrant(call, {.spend = {amountOf(Property::Money, rules::bossRevivePrice(part.revives()))},
                       .shortage = activity::eErrorcodeActivity_BossMoneyNotEnough1});
  part.set_revives(part.revives() + 1);
  part.set_revive_time(0);
  activity::MessageBossReviveResponse reply;
  reply.set_times(part.revives());
  call.send(reply);
}

void inspire(Call& call, const activity::MessageBossInspireRequest& request) {
  const Appearance boss =
      needBoss(call, request.activityid(),
               {activity::eErrorcodeActivity_BossSortInvalid4, activity::eErrorcodeActivity_BossNotStart3,
                activity::eErrorcodeActivity_BossHasEnd3, activity::eErrorcodeActivity_BossLevelNotEnough3});
  saved::WorldBoss& part = partIn(call.player(), boss);
  require(part.inspires() < rules::bossInspireLimit(), activity::eErrorcodeActivity_BossLevelLimit);
  spendAndGrant(call, {.spend = {amountOf(Property::Money, rules::bossInspirePrice(part.inspires()))},
                       .shortage = activity::eErrorcodeActivity_BossMoneyNotEnough2});
  // An inspire that does not take costs nothing: the refusal undoes the payment.
  require(std::cmp_less_equal(call.world.random(1, 10000), rules::bossInspireChance()),
          activity::eErrorcodeActivity_BossInspireFaild);
  part.set_inspires(part.inspires() + 1);
  activity::MessageBossInspireResponse reply;
  reply.set_value(part.inspires());
  call.send(reply);
}

void attackBoss(Call& call, const battle::MessageAttackBossRequest& request) {
  const Appearance boss = needBoss(call, request.activity(),
                                   {battle::eErrorcodeBattle_BossSortInvalide, battle::eErrorcodeBattle_BossActNotBegin,
                                    battle::eErrorcodeBattle_BossActEnd, battle::eErrorcodeBattle_BossActLvNotEnough});
  require(std::cmp_equal(rules::elementOr(boss.activity->getZone(), 0), request.levelid()),
          battle::eErrorcodeBattle_BossInvalidLevelID);
  const InHall* where = hallOf(call.session);
  require(where && where->activity == boss.id(), battle::eErrorcodeBattle_NotInBossHall);
  require(where->at.x + kAttackReach >= boss.show->getBossline(), battle::eErrorcodeBattle_NotNearByBoss);
  saved::WorldBoss& part = partIn(call.player(), boss);
  require(part.revive_time() < now(), battle::eErrorcodeBattle_HashBeenInReviveCD);
  const BossState state = stateOf(call, boss);
  require(state.hp > 0, battle::eErrorcodeBattle_BossIsDead);

  saved::OpenBattle& opened =
      openLevel(call, EnumBattleType::WorldBoss, request.levelid(), battle::eErrorcodeBattle_BossConfigError);
  opened.set_activity(boss.id());
  opened.set_boss_hp(state.hp);
  opened.set_boss_max_hp(boss.hitPoints());
  if (part.inspires() > 0) {
    opened.set_own_buff(rules::bossInspireStatus());
    opened.set_own_buff_level(part.inspires());
  }
  part.set_attacks(part.attacks() + 1);
  hall().edit(call, &call.session).fighting = true;

  battle::MessageAttackBossResponse reply;
  reply.set_level(request.levelid());
  dealSeeds(opened, reply);
  *reply.mutable_group() = opened.own();
  reply.set_bosshp(opened.boss_hp());
  reply.set_maxhp(opened.boss_max_hp());
  reply.set_insbuff(opened.own_buff());
  reply.set_bufflv(opened.own_buff_level());
  call.send(reply);
}

/// The damage of a confirmed battle lowers the boss for everyone; the last blow fells it and the mails go out.
void endBossBattle(Call& call, const saved::OpenBattle& opened, EnumBattleResult,
                   battle::MessageBattleResultResponse&) {
  const std::optional<Appearance> boss = appearanceOf(opened.activity());
  if (!boss) return;
  const BossState before = stateOf(call, *boss);
  const uint32_t damage = std::min(opened.boss_damage(), before.hp);
  saved::WorldBoss& part = partIn(call.player(), *boss);
  part.set_damage(part.damage() + damage);
  part.set_last_damage(damage);
  part.set_total_damage(part.total_damage() + damage);
  part.set_revive_time(now() + rules::optionInt("bossrevivecd"));
  const bool felled = before.hp > 0 && damage == before.hp;
  if (felled) part.set_killed(true);

  activity::MessageBossHpNotify hp;
  hp.set_hp(before.hp - damage);
  hp.set_totalhp(boss->hitPoints());
  for (const auto& [session, where] : hall()) {
    if (where.zone == call.session.zone && where.activity == boss->id()) call.sendTo(*session, hp);
  }
  if (felled) sendRewards(call.world, call.session.zone, *boss, &call);
}

const ModeEnd bossEnd(EnumBattleType::WorldBoss, endBossBattle);

/// Back from a battle, a fighter comes in again left of the boss line.
void afterBattle(Call& call, uint16_t request) {
  const InHall* found = hallOf(call.session);
  if (request != eMessageBattle_Result_C || !found || !found->fighting) return;
  InHall* where = &hall().edit(call, &call.session);
  const std::optional<Appearance> boss = appearanceOf(where->activity);
  where->fighting = false;
  where->returning = true;
  if (!boss) return;
  where->at = entrance(call.world, *boss);
  scene::MessageMoveInScene walk;
  walk.set_roleid(call.player().data.id());
  walk.set_direction(-1);
  walk.set_pos_x(where->at.x);
  walk.set_pos_y(where->at.y);
  forOthersInHall(call.session, *where,
                  [&call, &walk](const Session& other, const InHall&) { call.sendTo(other, walk); });
}

// What happens unasked.

/// The client shows the hall after a battle only once the server sends it, however long the result stays open.
void bringBack(World& world) {
  world.act([](Call& call) {
    for (const auto& [session, where] : hall()) {
      if (!where.returning || !session->player) continue;
      if (const std::optional<Appearance> boss = appearanceOf(where.activity)) {
        call.sendTo(*session, hallEntry(*boss, where));
        call.sendTo(*session, hallPeople(*session, where));
      }
    }
  });
}

void stroll(World& world) {
  world.act([](Call& call) {
    for (Walker& walker : walkers()) {
      if (walker.restTicks-- > 0) continue;
      walker.restTicks = call.world.strollRandom(3, 7);
      int line = 0;
      for (const BossBossshowCfg* show : cfgRows<BossBossshowCfg>()) line = std::max(line, show->getBossline());
      const int rightmost = std::max(kLeftmost + 1, std::min(line - kWalkersShortOfLine, kWalkersRightmost));
      call.onUndo([&walker, was = walker.at] { walker.at = was; });
      walker.at = {std::clamp(walker.at.x + call.world.strollRandom(-300, 300), kLeftmost, rightmost),
                   call.world.strollRandom(kWalkersFront, kHighest - 5)};
      scene::MessageMoveInScene walk;
      walk.set_roleid(walker.roleId);
      walk.set_direction(-1);
      walk.set_pos_x(walker.at.x);
      walk.set_pos_y(walker.at.y);
      for (const auto& [session, where] : hall()) call.sendTo(*session, walk);
    }
  });
}

/// When a boss's time runs out, its fighters have their places' mails. The mails wait for the first tick past an
/// appearance's end; the players are read only then.
void mailWhenOver(World& world) {
  static int64_t lookedAt = 0;
  const int64_t at = now();
  bool due = lookedAt == 0;
  for (const ActivityCfg* row : cfgRows<ActivityCfg>()) {
    if (!isBoss(*row)) continue;
    const int64_t end = rules::activityWindowOn(*row, at).end;
    if (lookedAt < end && end <= at) due = true;
  }
  lookedAt = at;
  if (!due) return;
  std::map<std::pair<uint32_t, uint32_t>, bool> zonesAndBosses;
  for (const saved::Player& saved : world.database().loadAll()) {
    const saved::WorldBoss& part = saved.world_boss();
    if (part.damage() == 0 || part.rewarded()) continue;
    const std::optional<Appearance> boss = appearanceOf(part.activity());
    if (boss && part.day() == boss->day && boss->isOver()) zonesAndBosses[{saved.zone(), part.activity()}] = true;
  }
  for (const auto& [key, over] : zonesAndBosses) {
    if (const std::optional<Appearance> boss = appearanceOf(key.second)) sendRewards(world, key.first, *boss, nullptr);
  }
}

}  // namespace

bool walkInHall(Call& call, const scene::MessageMoveInScene& walk) {
  if (!hallOf(call.session)) return false;
  InHall* where = &hall().edit(call, &call.session);
  if (walk.has_pos_x()) where->at.x = std::max(0, walk.pos_x());
  if (walk.has_pos_y()) where->at.y = std::clamp(walk.pos_y(), 0, kHighest + kLowest);
  scene::MessageMoveInScene relayed = walk;
  relayed.set_roleid(call.player().data.id());
  forOthersInHall(call.session, *where,
                  [&call, &relayed](const Session& other, const InHall&) { call.sendTo(other, relayed); });
  return true;
}

std::string bossStateText(Call& call, const ActivityCfg& row) {
  const std::optional<Appearance> boss = appearanceOf(static_cast<uint32_t>(row.getId()));
  if (!boss) return {};
  const BossState state = stateOf(call, *boss);
  // The client cuts the text at its bars, so a bar in the killer's name is written as its broken look-alike.
  std::string killer;
  for (const char c : state.killer) killer += c == '|' ? std::string("\u00A6") : std::string(1, c);
  return std::to_string(boss->begin()) + "|" + std::to_string(state.hp) + "|" + killer + "|" +
         std::to_string(boss->level());
}

uint32_t totalBossDamage(const Player& player) {
  return rules::clampTo<uint32_t>(player.data.world_boss().total_damage());
}

void addWorldBossRoutes(Routes& routes) {
  routes.add(eMessageActivity_EnterBossHall_C, enterHall);
  routes.add(eMessageScene_LeaveScene_C, leaveScene);
  routes.add(eMessageActivity_GetBossInfo_C, getBossInfo);
  routes.add(eMessageActivity_GetDamageList_C, getDamageList);
  routes.add(eMessageActivity_BossRevive_C, revive);
  routes.add(eMessageActivity_BossInspire_C, inspire);
  routes.add(eMessageBattle_AttackBoss_C, attackBoss);
  routes.afterEach.emplace_back(afterBattle);
  routes.onLeave.emplace_back(quitHall);
  routes.onTick.emplace_back(bringBack);
  routes.onTick.emplace_back(stroll);
  routes.onTick.emplace_back(mailWhenOver);
}

VELMORA_SERVER_ROUTES(addWorldBossRoutes);

}  // namespace server
