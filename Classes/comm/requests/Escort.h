#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The escort's requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

/// The day's counts and the own cargo's quality, helper and inspire.
inline bool getEscortInfo() { return SocketComm::getInstance()->send(eMessageEscort_GetEscortInfo_C, true); }
/// The own cargo and how its escort stands.
inline bool getCargoInfo() { return SocketComm::getInstance()->send(eMessageEscort_GetCargoInfo_C, true); }
inline bool chooseEscortHelper(uint64_t friendId) {
  return SocketComm::getInstance()->send(eMessageEscort_ChooseFriend_C, true, friendId);
}
inline bool refreshCargo() { return SocketComm::getInstance()->sendOnce(eMessageEscort_RefreshCargo_C); }
inline bool startEscort() { return SocketComm::getInstance()->send(eMessageEscort_StartEscort_C, true); }
inline bool inspireEscort() { return SocketComm::getInstance()->sendOnce(eMessageEscort_Inspire_C); }
inline bool takeEscortReward() { return SocketComm::getInstance()->send(eMessageEscort_GetReward_C, true); }
inline bool getRobRecords() { return SocketComm::getInstance()->send(eMessageEscort_GetRobRecord_C, true); }
/// Pays to find cargos at sea.
inline bool detectCargos() { return SocketComm::getInstance()->sendOnce(eMessageEscort_Detect_C); }
/// The cargos found last.
inline bool getDetectedCargos() { return SocketComm::getInstance()->send(eMessageEscort_GetDetectList_C, true); }

}  // namespace velmora::requests
