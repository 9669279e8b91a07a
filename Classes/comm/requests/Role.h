#pragma once

#include <cstdint>
#include <string>

#include "Classes/comm/SocketComm.h"

/// The role's requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

inline bool createRole(const std::string& account, uint32_t zoneIndex, const std::string& name,
                       const std::string& device, const std::string& version) {
  return SocketComm::getInstance()->send(eMessageRole_CreateRole_C, true, account, zoneIndex, name, device, version);
}
/// Another player's details.
inline bool getRoleInfo(uint64_t roleId) {
  return SocketComm::getInstance()->send(eMessageRole_GetRoleInfo_C, true, roleId);
}
/// Whether a player of that name exists, and who it is.
inline bool findRoleNamed(const std::string& name) {
  return SocketComm::getInstance()->send(eMessageRole_QueryRoleStatus_C, true, uint64_t{0}, name);
}
/// How a player of that id stands.
inline bool queryRoleStatus(uint64_t roleId) {
  return SocketComm::getInstance()->send(eMessageRole_QueryRoleStatus_C, true, roleId);
}
inline bool getRankList(int32_t type) {
  return SocketComm::getInstance()->send(eMessageRole_GetRankList_C, true, type);
}
inline bool buySkillPoint() { return SocketComm::getInstance()->sendOnce(eMessageRole_BuySkillPoint_C); }
/// The screen shows its own wait.
inline bool activateSoul() { return SocketComm::getInstance()->send(eMessageRole_ActivateSoul_C, false); }
inline bool getGachaInfo() { return SocketComm::getInstance()->send(eMessageRole_GachaInfo_C, true); }
inline bool gacha(uint32_t gachaId, uint32_t method) {
  return SocketComm::getInstance()->sendOnce(eMessageRole_Gacha_C, gachaId, method);
}
inline bool getVipLevelRewardInfo() { return SocketComm::getInstance()->send(eMessageRole_GetVipLVRewardInfo_C, true); }
inline bool getVipLevelReward(uint32_t level) {
  return SocketComm::getInstance()->send(eMessageRole_GetVipLVReward_C, true, level);
}
/// Buys coins with money, so many times at once.
inline bool exchangeGamecoin(int32_t times) {
  return SocketComm::getInstance()->sendOnce(eMessageRole_ExchangeGamecoin_C, times);
}
/// A line of chat on a channel; `receiverId` only for a whisper. The server fills in the sender.
inline bool chat(int32_t channel, uint64_t receiverId, const std::string& text) {
  return SocketComm::getInstance()->send(eMessageRole_Chat_CS, false, channel, uint64_t{0}, std::string(), 0u, 0u, 0u,
                                         0, 0, receiverId, std::string(), text);
}
/// Buys the day's next portion of strength, at the price that the player agreed to.
inline bool buyStrength() { return SocketComm::getInstance()->sendOnce(eMessageRole_BuyStrength_C); }
/// A step of a newcomer's guide reached a state; nothing waits for the answer.
inline bool reportGuide(int32_t guideId, int32_t state) {
  return SocketComm::getInstance()->send(eMessageRole_UpdateTiroGuide_C, false, guideId, state);
}
/// A dialogue was seen; nothing waits for the answer.
inline bool reportDialogue(uint32_t dialogueId) {
  return SocketComm::getInstance()->send(eMessageRole_UpdateDialogue_C, false, dialogueId);
}

}  // namespace velmora::requests
