#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The requests that start a battle. Each asks the server for the field, and says whether it went out; while there is
/// no connection nothing does, and no reply comes.
namespace velmora::requests {

/// A level of the story.
inline bool enterLevel(uint32_t zoneId) {
  return SocketComm::getInstance()->send(eMessageBattle_IntoLevels_C, true, zoneId);
}
/// An arena opponent, by the way the challenge was chosen and the opponent's place.
inline bool challenge(uint32_t method, uint32_t place, uint64_t opponentId) {
  return SocketComm::getInstance()->send(eMessageBattle_Challenge_C, true, method, place, opponentId);
}
/// A level of the gold and experience activity.
inline bool enterGoldExpLevel(uint32_t activityId, uint32_t zoneId) {
  return SocketComm::getInstance()->send(eMessageBattle_EnterGoldExpLevel_C, true, activityId, zoneId);
}
inline bool enterTowerFloor(uint32_t floor) {
  return SocketComm::getInstance()->send(eMessageBattle_EnterTowerLevel_C, true, floor);
}
/// The holder of a slot on a floor of the tower.
inline bool robTowerSlot(uint32_t floor, uint32_t slot) {
  return SocketComm::getInstance()->send(eMessageBattle_StartTowerRob_C, true, floor, slot);
}
inline bool enterRichLevel() { return SocketComm::getInstance()->send(eMessageBattle_EnterRichLevel_C, true); }
inline bool enterGuardLevel(uint32_t activityId, uint32_t zoneId) {
  return SocketComm::getInstance()->send(eMessageBattle_EnterGuardLevel_C, true, activityId, zoneId);
}
inline bool attackBoss(uint32_t activityId, uint32_t zoneId) {
  return SocketComm::getInstance()->send(eMessageBattle_AttackBoss_C, true, activityId, zoneId);
}
/// The escort of another player.
inline bool robEscort(uint64_t ownerId) {
  return SocketComm::getInstance()->send(eMessageBattle_StartRob_C, true, ownerId);
}
/// The player who robbed the own escort, with a friend's help or none.
inline bool revenge(uint64_t robberId, uint32_t times, uint64_t helperId, uint32_t robTimes) {
  return SocketComm::getInstance()->send(eMessageBattle_Revenge_C, true, robberId, times, helperId, robTimes);
}
/// How a battle given up ended, by the result's number: no orders go with it.
inline bool reportBattleEnd(int32_t result, uint32_t grade, uint32_t zoneId) {
  return SocketComm::getInstance()->send(eMessageBattle_Result_C, true, result, grade, zoneId);
}
/// How a battle ended, with the orders of its turns, which the server plays again to check it.
inline bool reportBattle(int32_t result, uint32_t grade, uint32_t zoneId, const ShotOrders& orders) {
  return SocketComm::getInstance()->send(eMessageBattle_Result_C, true, result, grade, zoneId, orders);
}
inline bool teamBattle() { return SocketComm::getInstance()->send(eMessageBattle_TeamBattle_C, true); }

}  // namespace velmora::requests
