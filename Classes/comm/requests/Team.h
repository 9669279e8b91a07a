#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The team requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

inline bool joinTeam(uint64_t teamId) { return SocketComm::getInstance()->send(eMessageTeam_JoinTeam_C, true, teamId); }

}  // namespace velmora::requests
