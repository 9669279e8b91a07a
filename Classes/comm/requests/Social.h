#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The friends' requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

inline bool getRelation() { return SocketComm::getInstance()->send(eMessageSocial_GetRelation_C, true); }
inline bool getInvitations() { return SocketComm::getInstance()->send(eMessageSocial_GetInvitation_C, true); }
inline bool getRecommendList() { return SocketComm::getInstance()->send(eMessageSocial_GetRecommendList_C, true); }
inline bool inviteFriend(uint64_t roleId) {
  return SocketComm::getInstance()->send(eMessageSocial_SendInvitation_CS, true, roleId);
}
inline bool removeFriend(uint64_t roleId) {
  return SocketComm::getInstance()->send(eMessageSocial_RemoveFriend_C, true, roleId);
}
/// Accepts or declines an invitation.
bool answerInvitation(uint64_t roleId, bool accept);
/// Gives a friend strength.
inline bool giftStrength(uint64_t roleId) {
  return SocketComm::getInstance()->send(eMessageSocial_Gift_C, true, roleId);
}
/// Takes the strength that a friend gave.
inline bool drawStrength(uint64_t roleId) {
  return SocketComm::getInstance()->send(eMessageSocial_DrawStrength_C, true, roleId);
}

}  // namespace velmora::requests
