#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/rules/ArenaRules.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/RoleRules.h"
#include "base.pb.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/Townsfolk.h"
#include "devkit/server/modules/arena/Contenders.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "devkit/server/modules/worldboss/BossHall.h"
#include "role.pb.h"
#include "tower.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace role = msg::role;

/// Rows that a list holds at most; the caller's own place is told even beyond them.
constexpr size_t kListedRows = 50;

/// A role id that names nobody.
constexpr uint32_t kUnknownRole = uint32_t{eMessageRole_GetRoleInfo_C} << 8 | 1;
/// A ranking of a kind that does not exist.
constexpr uint32_t kUnknownRanking = uint32_t{eMessageRole_GetRankList_C} << 8 | 1;

/// What the rankings and the summaries tell of someone.
struct Standing {
  uint64_t roleId = 0;
  std::string name;
  uint32_t leader = 0;
  uint32_t level = 0;
  uint32_t vipLevel = 0;
  uint32_t battlePoint = 0;
  uint32_t towerFloor = 0;
  uint32_t bossDamage = 0;
};

Standing standingOf(const Townsman& townsman) {
  std::vector<uint32_t> powers;
  for (const TownHero& hero : townsman.heroes) powers.push_back(hero.power);
  return {townsman.roleId,     townsman.name,      townsman.leader,
          townsman.level,      townsman.vipLevel,  rules::battlePointOf(powers),
          townsman.towerFloor, townsman.bossDamage};
}

Standing standingOf(const Player& player) {
  return {player.data.id(),
          rules::shownName(player.data.name()),
          player.data.leader(),
          player.level(),
          player.vipLevel(),
          battlePointOf(player),
          player.data.tower().cleared(),
          totalBossDamage(player)};
}

/// The measure of a list, for one who stands in it.
uint32_t scoreOf(msg::RankType type, const Standing& standing) {
  switch (type) {
    case msg::eRankType_Level: return standing.level;
    case msg::eRankType_Tower: return standing.towerFloor;
    case msg::eRankType_BossDamage: return standing.bossDamage;
    default: return standing.battlePoint;
  }
}

/// Everyone of the caller's game server, the townsfolk among them.
std::vector<Standing> everyone(Call& call) {
  std::vector<Standing> all;
  for (const Townsman& townsman : townsfolk()) all.push_back(standingOf(townsman));
  const uint64_t self = call.player().data.id();
  all.push_back(standingOf(call.player()));
  for (saved::Player& saved : call.world.database().loadAll()) {
    if (saved.id() == self || saved.zone() != call.session.zone || saved.name().empty()) continue;
    all.push_back(standingOf(Player{std::move(saved)}));
  }
  return all;
}

/// A row of a list, which takes its room in the reply, or nothing when the reply has none for it.
void addRow(role::MessageGetRankListResponse& reply, ListRoom& room, const Standing& standing, uint32_t rank,
            uint32_t score) {
  role::MessageGetRankListResponse::RankInfo row;
  row.set_roleid(standing.roleId);
  row.set_rank(rank);
  row.set_score(score);
  row.set_leader(standing.leader);
  row.set_rolename(standing.name);
  row.set_level(standing.level);
  row.set_viplevel(standing.vipLevel);
  row.set_battlepoint(standing.battlePoint);
  if (room.take(row)) *reply.add_ranklist() = std::move(row);
}

/// The arena's lists follow its ladder: the first five a group each, best first, and the last the whole ladder. The
/// score is the place; the caller's own place is told wherever it lies.
bool isArenaList(msg::RankType type) { return type >= msg::eRankType_Arena1 && type <= msg::eRankType_Arena6; }

void getArenaList(Call& call, msg::RankType type) {
  Database& ladder = call.world.database();
  const uint32_t group = type == msg::eRankType_Arena6 ? 0 : static_cast<uint32_t>(type - msg::eRankType_Arena1 + 1);
  role::MessageGetRankListResponse reply;
  reply.set_type(type);
  const uint64_t self = call.player().data.id();
  if (const uint32_t place = ladder.placeOf(self)) {
    reply.set_rank(place);
    reply.set_score(place);
  }
  reply.set_battlepoint(battlePointOf(call.player()));
  ListRoom room(reply);
  // The places that somebody holds, however far down a row may say it lies.
  for (const auto& [place, holder] : standings(ladder)) {
    if (std::cmp_greater_equal(reply.ranklist_size(), kListedRows) || room.full()) break;
    if (group != 0 && rules::arenaGroupOf(place).groupId != group) continue;
    std::optional<Player> loaded;
    if (const Player* contender = findContender(holder)) {
      loaded = *contender;
    } else if (holder == self) {
      loaded = call.player();
    } else if (std::optional<saved::Player> saved = ladder.load(holder)) {
      loaded.emplace(Player{std::move(*saved)});
    }
    if (!loaded) continue;
    addRow(reply, room, standingOf(*loaded), place, place);
  }
  reply.set_count(static_cast<uint32_t>(reply.ranklist_size()));
  call.send(reply);
}

void getRankList(Call& call, const role::MessageGetRankListRequest& request) {
  require(request.has_type() && msg::RankType_IsValid(request.type()), kUnknownRanking);
  const msg::RankType type = request.type();
  if (isArenaList(type)) return getArenaList(call, type);

  struct Entry {
    uint32_t score;
    const Standing* standing;
  };
  const std::vector<Standing> all = everyone(call);
  std::vector<Entry> order;
  order.reserve(all.size());
  for (const Standing& standing : all) order.push_back({scoreOf(type, standing), &standing});
  // Ties go to the stronger, then to the older role.
  std::ranges::sort(order, [](const Entry& a, const Entry& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.standing->battlePoint != b.standing->battlePoint) return a.standing->battlePoint > b.standing->battlePoint;
    return a.standing->roleId < b.standing->roleId;
  });

  role::MessageGetRankListResponse reply;
  reply.set_type(type);
  ListRoom room(reply);
  const uint64_t self = call.player().data.id();
  for (size_t place = 0; place < order.size(); ++place) {
    const auto& [score, standing] = order[place];
    const auto rank = static_cast<uint32_t>(place + 1);
    if (standing->roleId == self) {
      reply.set_rank(rank);
      reply.set_score(score);
      reply.set_battlepoint(standing->battlePoint);
    }
    if (place >= kListedRows || room.full()) continue;
    addRow(reply, room, *standing, rank, score);
  }
  reply.set_count(static_cast<uint32_t>(reply.ranklist_size()));
  call.send(reply);
}

void fillSummary(const Standing& standing, msg::RoleBaseInfo& info) {
  info.set_roleid(standing.roleId);
  info.set_level(standing.level);
  info.set_viplevel(standing.vipLevel);
  info.set_leader(standing.leader);
  info.set_rolename(standing.name);
  info.set_battlepoint(standing.battlePoint);
}

/// Another player's summary with the heroes of the formation, in place order; false for an unknown id.
bool summaryOf(Call& call, uint64_t roleId, msg::RoleBaseInfo& info) {
  if (const Townsman* townsman = findTownsman(roleId)) {
    fillSummary(standingOf(*townsman), info);
    uint32_t position = 0;
    for (const TownHero& hero : townsman->heroes) {
      auto& entry = *info.add_herogroup();
      entry.set_heroid(hero.heroId);
      entry.set_level(hero.level);
      entry.set_star(hero.star);
      entry.set_quality(hero.quality);
      entry.set_battlepoint(hero.power);
      entry.set_position(++position);
    }
    return true;
  }
  std::optional<Player> loaded;
  if (const Player* contender = findContender(roleId)) {
    loaded = *contender;
  } else if (roleId != call.player().data.id()) {
    std::optional<saved::Player> saved = call.world.database().load(roleId);
    if (!saved || saved->name().empty()) return false;
    loaded.emplace(Player{std::move(*saved)});
  }
  const Player& player = loaded ? *loaded : call.player();
  fillSummary(standingOf(player), info);
  const std::vector<uint32_t> powers = formationPowers(player);
  const std::span<const uint32_t> seats = player.seats();
  for (size_t place = 0; place < seats.size(); ++place) {
    const Hero* hero = player.findHero(seats[place]);
    if (!hero) continue;
    auto& entry = *info.add_herogroup();
    entry.set_heroid(hero->heroid());
    entry.set_level(rules::heroLevelAt(hero->exp()).level);
    entry.set_star(hero->star());
    entry.set_quality(hero->quality());
    entry.set_battlepoint(powers[place]);
    entry.set_position(static_cast<uint32_t>(place + 1));
  }
  return true;
}

void getRoleInfo(Call& call, const role::MessageGetRoleInfoRequest& request) {
  role::MessageGetRoleInfoResponse reply;
  require(summaryOf(call, request.roleid(), *reply.mutable_role()), kUnknownRole);
  call.send(reply);
}

/// A player as the tower shows him, with the record of his win of the floor, if he has one; a floor is checked against
/// its table, and 0 is the floor of one who never climbed.
void getTowerRoleInfo(Call& call, const msg::tower::MessageGetTowerRoleInfoRequest& request) {
  require(request.floor() == 0 || cfgRow<TowerCfg>(static_cast<int>(request.floor())),
          msg::tower::eErrorcodeTower_FloorInvalid);
  msg::tower::MessageGetTowerRoleInfoResponse reply;
  require(summaryOf(call, request.roleid(), *reply.mutable_role()), msg::tower::eErrorcodeTower_RoleIDInvalid);
  reply.set_reportid(call.world.database().climbOf(request.floor(), request.roleid()));
  call.send(reply);
}

}  // namespace

void addRankRoutes(Routes& routes) {
  routes.add(eMessageRole_GetRankList_C, getRankList);
  routes.add(eMessageRole_GetRoleInfo_C, getRoleInfo);
  routes.add(eMessageTower_GetRoleInfo_C, getTowerRoleInfo);
}

VELMORA_SERVER_ROUTES(addRankRoutes);

}  // namespace server
