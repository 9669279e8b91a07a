#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The tower's requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

/// A player's details as the tower shows them, from a floor of the own.
inline bool getTowerRoleInfo(uint32_t floor, uint64_t roleId) {
  return SocketComm::getInstance()->send(eMessageTower_GetRoleInfo_C, true, floor, roleId);
}

}  // namespace velmora::requests
