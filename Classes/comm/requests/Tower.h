#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The tower's requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

/// A player's details as the tower shows them, from a floor of the own.
inline bool getTowerRoleInfo(uint32_t floor, uint64_t roleId) {
  return SocketComm::getInstance()->send(eMessageTower_GetRoleInfo_C, true, floor, roleId);
}
/// The masters of the floors from one to another, both included; nothing waits for the answer.
inline bool getFloors(uint32_t lowest, uint32_t highest) {
  return SocketComm::getInstance()->send(eMessageTower_FloorInfo_C, false, lowest, highest);
}

/// The player's own state in the tower.
inline bool getTowerInfo() { return SocketComm::getInstance()->send(eMessageTower_TowerInfo_C, true); }
/// Who hosts on a floor, slot by slot.
inline bool getFloorHosts(uint32_t floor) {
  return SocketComm::getInstance()->send(eMessageTower_FloorHostInfo_C, true, floor);
}
/// Today's reward of the tower; the client always asks for area 0.
inline bool drawTowerReward(uint32_t area = 0) {
  return SocketComm::getInstance()->send(eMessageTower_DrawRewards_C, true, area);
}
inline bool startHosting(uint32_t floor, uint32_t slot) {
  return SocketComm::getInstance()->send(eMessageTower_StartHost_C, true, floor, slot);
}
inline bool stopHosting() { return SocketComm::getInstance()->send(eMessageTower_CancelHost_C, true); }
/// Ends the wait between two robs, for money.
inline bool clearRobCoolDown() { return SocketComm::getInstance()->sendOnce(eMessageTower_ClearRobCD_C); }

}  // namespace velmora::requests
