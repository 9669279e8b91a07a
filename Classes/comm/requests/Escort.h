#pragma once

#include "Classes/comm/SocketComm.h"

/// The escort's requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

/// The own cargo and how its escort stands.
inline bool getCargoInfo() { return SocketComm::getInstance()->send(eMessageEscort_GetCargoInfo_C, true); }

}  // namespace velmora::requests
