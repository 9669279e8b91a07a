/*
 * Starts an activity level and hands its id on to the result.
 */
#include "Classes/battle/modes/WarriorBattleMgr.h"

#include "Classes/comm/requests/Battle.h"
#include "engine/base/Value.h"

namespace velmora {

void WarriorBattleMgr::startBattle(uint32_t activityId, uint32_t zoneId) {
  enter(EnumBattleType::Warrior, activityId, zoneId);
}

void WarriorBattleMgr::enter(EnumBattleType type, uint32_t activityId, uint32_t zoneId) {
  if (!prepare(type, zoneId)) return;
  entry_.activityId = activityId;
  requests::enterGoldExpLevel(activityId, zoneId);
}

void WarriorBattleMgr::showResult(bool flag, const engine::Value&) {
  // The value received is dropped and the base gets the activity id in its place, so activity 3
  // arrives as a Value of 3.
  BattleMgr::showResult(flag, engine::Value(static_cast<int>(entry_.activityId)));
}

}  // namespace velmora
