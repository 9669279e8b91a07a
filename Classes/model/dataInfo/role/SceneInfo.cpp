/*
 * Keeps the shared scene current from server notices: entering a scene empties the player list, a
 * unit list refills it, and enter, leave and move notices then change one player at a time.
 */
#include "Classes/model/dataInfo/role/SceneInfo.h"

#include <utility>

#include "Classes/model/rules/Lists.h"
#include "scene.pb.h"

namespace velmora {
namespace {

template <class Message>
engine::Vec2 positionOf(const Message& message) {
  return {static_cast<float>(message.pos_x()), static_cast<float>(message.pos_y())};
}

}  // namespace

bool SceneInfo::init() {
  sceneResId_ = prevSceneResId_ = 0;
  return true;
}

void SceneInfo::sync(const msg::scene::MessageEnterScene& notice) {
  playerList_.clear();
  sceneId_ = notice.sceneid();
  rolePos_ = positionOf(notice);
  // The exchange hands back the old key while storing the new one: going from 3 to 7 leaves 3 as
  // the previous.
  prevSceneResId_ = std::exchange(sceneResId_, notice.resource());
}

void SceneInfo::sync(const msg::scene::MessageMoveInScene& notice) {
  MoveData move;
  parse(move, notice);
  moves_[move.roleId] = move;
  // A move of a role that is not listed must not add an entry, which would lack a name and looks.
  if (PlayerData* mover = rules::entryAt(playerList_, move.roleId)) mover->position = move.position;
  latestMoveId_ = move.roleId;
}

void SceneInfo::sync(const msg::scene::MessageUnitList& notice) {
  playerList_.clear();
  for (const auto& unit : notice.list()) {
    // The first entry wins when a role id is repeated.
    if (!playerList_.contains(unit.roleid())) parse(playerList_[unit.roleid()], unit);
  }
}

void SceneInfo::sync(const msg::scene::MessageUnitEnter& notice) {
  latestEnterId_ = notice.unit().roleid();
  parse(playerList_[latestEnterId_], notice.unit());
}

void SceneInfo::sync(const msg::scene::MessageUnitLeave& notice) {
  latestLeaveId_ = notice.roleid();
  playerList_.erase(latestLeaveId_);
}

void SceneInfo::parse(MoveData& move, const msg::scene::MessageMoveInScene& notice) {
  // A field left out keeps the caller's value, so a fresh move without a direction stays at -1.
  if (notice.has_roleid()) move.roleId = notice.roleid();
  if (notice.has_movetype()) move.moveType = notice.movetype();
  if (notice.has_direction()) move.direction = notice.direction();
  if (notice.has_pos_x()) move.position.x = static_cast<float>(notice.pos_x());
  if (notice.has_pos_y()) move.position.y = static_cast<float>(notice.pos_y());
}

void SceneInfo::parse(PlayerData& data, const msg::scene::SceneUnit& unit) {
  // Values are matched to members by position; race and dress share a type, so swapping them would
  // still compile.
  data = {unit.avatar().race(), unit.avatar().dress(), unit.roleid(), unit.rolename(), positionOf(unit)};
}

const SceneInfo::MoveData* SceneInfo::getMoveData(uint64_t roleId) const { return rules::entryAt(moves_, roleId); }

const SceneInfo::PlayerData* SceneInfo::getPlayerData(uint64_t roleId) const {
  return rules::entryAt(playerList_, roleId);
}

}  // namespace velmora
