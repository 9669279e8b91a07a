#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/NameRules.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/Town.h"
#include "devkit/server/modules/Townsfolk.h"
#include "devkit/server/modules/worldboss/BossHall.h"
#include "scene.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace scene = msg::scene;

constexpr uint32_t kTown = 1;

/// The walkable band of the town, which is 2200 wide.
constexpr int kLeftmost = 80;
constexpr int kRightmost = 2120;
constexpr int kLowest = 30;
constexpr int kHighest = 270;
/// The strollers keep off both ends of the town and off its front edge, where the window's buttons stand over it.
constexpr int kStrollLeftmost = 240;
constexpr int kStrollRightmost = 1960;
constexpr int kStrollLowest = 110;

/// The townsfolk as they walk about, so that the town is never empty.
struct Stroller {
  uint64_t roleId;
  const char* name;
  uint32_t race;
  Session::Spot at;
  int restTicks = 0;
};

std::vector<Stroller>& strollers() {
  static std::vector<Stroller> walking = [] {
    // Clear of the people of the town and of where the players come in.
    constexpr std::array<Session::Spot, 3> kStarts{{{560, 200}, {1450, 200}, {1700, 100}}};
    std::vector<Stroller> folk;
    for (const Townsman& townsman : townsfolk()) {
      folk.push_back({townsman.roleId, townsman.name, townsman.leader, kStarts[folk.size() % kStarts.size()]});
    }
    return folk;
  }();
  return walking;
}

/// How far a stroller keeps from the people of the town, the players and the other strollers, across and up, so that
/// their figures and names do not pile up; and how many places it weighs before it stays where it is.
constexpr int kElbowRoomX = 110;
constexpr int kElbowRoomY = 110;
constexpr int kPlacesWeighed = 6;

scene::SceneUnit unitOf(uint64_t roleId, const std::string& name, uint32_t race, Session::Spot at) {
  scene::SceneUnit unit;
  unit.set_roleid(roleId);
  unit.set_rolename(name);
  unit.mutable_avatar()->set_race(race);
  unit.set_pos_x(at.x);
  unit.set_pos_y(at.y);
  return unit;
}

scene::SceneUnit unitOf(const Session& session) {
  const saved::Player& data = session.player->data;
  return unitOf(data.id(), rules::shownName(data.name()), data.leader(), *session.inTown);
}

bool inTown(const Session& session) { return session.player && session.inTown; }

bool near(Session::Spot a, Session::Spot b) {
  return std::abs(a.x - b.x) < kElbowRoomX && std::abs(a.y - b.y) < kElbowRoomY;
}

/// Whether a stroller there would stand on one of the people of the town, another stroller or a player.
bool crowded(const World& world, const Stroller& self, Session::Spot spot) {
  for (const NpcCfg* npc : cfgRows<NpcCfg>()) {
    const Session::Spot stands{static_cast<int>(npc->getCoordinate().x), static_cast<int>(npc->getCoordinate().y)};
    if (near(stands, spot)) return true;
  }
  for (const auto& session : world.sessions()) {
    if (inTown(*session) && near(*session->inTown, spot)) return true;
  }
  return std::ranges::any_of(strollers(),
                             [&](const Stroller& other) { return &other != &self && near(other.at, spot); });
}

/// A place near the stroller where it would stand on nobody; or, when `anywhere` and none near is free, the first such
/// place along the town.
std::optional<Session::Spot> freePlace(World& world, const Stroller& stroller, bool anywhere) {
  for (int tries = 0; tries < kPlacesWeighed; ++tries) {
    const Session::Spot next{
        std::clamp(stroller.at.x + world.strollRandom(-400, 400), kStrollLeftmost, kStrollRightmost),
        world.strollRandom(kStrollLowest, kHighest)};
    if (!crowded(world, stroller, next)) return next;
  }
  if (!anywhere) return std::nullopt;
  for (int x = kStrollLeftmost; x <= kStrollRightmost; x += kElbowRoomX) {
    for (int y = kStrollLowest; y <= kHighest; y += kElbowRoomY) {
      if (!crowded(world, stroller, {x, y})) return Session::Spot{x, y};
    }
  }
  return std::nullopt;
}

/// Sets a stroller off for a place where it stands on nobody, and tells the town, but for `skipped`, who has just come
/// and must not find it in the way. False when it found none and stays where it is. Should the step be undone, the
/// stroller stands where it stood, as nobody heard of the walk.
bool walkOn(Call& call, Stroller& stroller, const Session* skipped = nullptr) {
  const std::optional<Session::Spot> next = freePlace(call.world, stroller, skipped != nullptr);
  if (!next) return false;
  call.onUndo([&stroller, was = stroller.at] { stroller.at = was; });
  stroller.at = *next;

  scene::MessageMoveInScene walk;
  walk.set_roleid(stroller.roleId);
  walk.set_direction(-1);
  walk.set_pos_x(stroller.at.x);
  walk.set_pos_y(stroller.at.y);
  for (const auto& session : call.world.sessions()) {
    if (session != skipped && inTown(*session)) call.sendTo(*session, walk);
  }
  return true;
}

/// Everyone else in the town.
template <class Visit>
void forOthersInTown(const World& world, const Session& self, Visit visit) {
  for (const auto& session : world.sessions()) {
    if (session != &self && inTown(*session)) visit(*session);
  }
}

/// Where a player comes in: the town's gate or, when other players stand there, the nearest place beside it along the
/// road that none of them stands on. Two figures on one spot would show as one, the other's name floating above it.
Session::Spot arrivalSpot(const World& world, const Session& self, Session::Spot gate) {
  const auto taken = [&](Session::Spot spot) {
    for (const auto& other : world.sessions()) {
      if (other != &self && inTown(*other) && near(*other->inTown, spot)) return true;
    }
    return false;
  };
  if (!taken(gate)) return gate;
  for (int step = kElbowRoomX; step <= kRightmost - kLeftmost; step += kElbowRoomX) {
    for (const int x : {gate.x + step, gate.x - step}) {
      if (kStrollLeftmost <= x && x <= kStrollRightmost && !taken({x, gate.y})) return {x, gate.y};
    }
  }
  return gate;  // a town full from end to end
}

}  // namespace

void enterTown(Call& call) {
  const SceneCfg& town = need(cfgRow<SceneCfg>(kTown), scene::eErrorcodeScene_InvalidScene);
  const Session::Spot gate{rules::cellAt(town.getBornpos(), 0, 0), rules::cellAt(town.getBornpos(), 0, 1)};
  const Session::Spot spot = arrivalSpot(call.world, call.session, gate);
  call.session.inTown = spot;
  // A stroller who stands where the player comes in makes room before the player sees the town.
  for (Stroller& stroller : strollers()) {
    if (near(stroller.at, spot)) walkOn(call, stroller, &call.session);
  }

  scene::MessageEnterScene arrival;
  arrival.set_sceneid(kTown);
  arrival.set_resource(kTown);
  arrival.set_pos_x(spot.x);
  arrival.set_pos_y(spot.y);
  call.send(arrival);

  // However crowded the town, the newcomer sees as many of the others as one message holds.
  scene::MessageUnitList present;
  ListRoom room(present);
  const auto show = [&present, &room](scene::SceneUnit unit) {
    if (room.take(unit)) *present.add_list() = std::move(unit);
  };
  for (const Stroller& stroller : strollers()) show(unitOf(stroller.roleId, stroller.name, stroller.race, stroller.at));
  forOthersInTown(call.world, call.session, [&show](const Session& other) { show(unitOf(other)); });
  call.send(present);

  scene::MessageUnitEnter news;
  *news.mutable_unit() = unitOf(call.session);
  forOthersInTown(call.world, call.session, [&call, &news](const Session& other) { call.sendTo(other, news); });
}

void leaveTown(Call& call) {
  if (!inTown(call.session)) return;
  scene::MessageUnitLeave news;
  news.set_roleid(call.player().data.id());
  forOthersInTown(call.world, call.session, [&call, &news](const Session& other) { call.sendTo(other, news); });
  call.session.inTown.reset();
}

namespace {

/// A walk or a gesture, passed on to the others under the mover's id. The mover hears nothing back.
void move(Call& call, const scene::MessageMoveInScene& request) {
  if (!call.session.inTown && walkInHall(call, request)) return;
  require(call.session.inTown.has_value(), scene::eErrorcodeScene_InvalidScene);
  Session::Spot& spot = *call.session.inTown;
  if (request.has_pos_x()) spot.x = std::clamp(request.pos_x(), 0, kRightmost + kLeftmost);
  if (request.has_pos_y()) spot.y = std::clamp(request.pos_y(), 0, kHighest + kLowest);

  scene::MessageMoveInScene relayed = request;
  relayed.set_roleid(call.player().data.id());
  forOthersInTown(call.world, call.session, [&call, &relayed](const Session& other) { call.sendTo(other, relayed); });
}

/// A talk with one of the people of the town, which the quests of the Task table's goal 19 ask for. Nothing answers.
void talk(Call& call, const scene::MessageTalkNPC& request) {
  if (!cfgRow<NpcCfg>(static_cast<int>(request.npcid()))) return;
  auto& talked = *call.player().data.mutable_quests()->mutable_npcs_talked();
  if (!rules::contains(talked, request.npcid())) talked.Add(request.npcid());
}

/// Now and then a stroller sets off for another part of the town.
void stroll(World& world) {
  world.act([](Call& call) {
    for (Stroller& stroller : strollers()) {
      if (stroller.restTicks-- > 0) continue;
      stroller.restTicks = call.world.strollRandom(2, 6);
      walkOn(call, stroller);  // or it rests a while longer where it is
    }
  });
}

}  // namespace

void addSceneRoutes(Routes& routes) {
  routes.onEnter.emplace_back(enterTown);
  routes.onLeave.emplace_back(leaveTown);
  routes.add(eMessageScene_Movement_CS, move);
  routes.add(eMessageScene_TalkNPC_C, talk);
  routes.onTick.emplace_back(stroll);
}

VELMORA_SERVER_ROUTES(addSceneRoutes);

}  // namespace server
