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

}  // namespace velmora::requests
