#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The requests of the shared map. Nothing waits for them. Each says whether it went out; while there is no connection
/// nothing does, and no reply comes.
namespace velmora::requests {

/// The own role walks to a point.
inline bool walkTo(uint64_t roleId, float x, float y) {
  return SocketComm::getInstance()->send(eMessageScene_Movement_CS, false, SceneMovement{0, -1, roleId, x, y});
}
/// The own role plays a gesture, by its animation index, where it stands.
inline bool gesture(int32_t animation, float x, float y) {
  return SocketComm::getInstance()->send(eMessageScene_Movement_CS, false, SceneMovement{0, animation, 0, x, y});
}
/// Out of a hall and back to the town, which the server answers with the town's scene.
inline bool leaveScene() { return SocketComm::getInstance()->send(eMessageScene_LeaveScene_C, true); }
/// The own role speaks to a figure of the town.
inline bool talkToNpc(uint32_t npcId) { return SocketComm::getInstance()->send(eMessageScene_TalkNPC_C, false, npcId); }

}  // namespace velmora::requests
