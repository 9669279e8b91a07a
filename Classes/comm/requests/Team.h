#pragma once

#include <array>
#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The team requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

inline bool getTeamInfo() { return SocketComm::getInstance()->send(eMessageTeam_GetTeamInfo_C, true); }
/// The target travels in the request's hero field.
inline bool createTeam(uint32_t target) {
  return SocketComm::getInstance()->send(eMessageTeam_CreatetTeam_C, true, target);
}
inline bool joinTeam(uint64_t teamId) { return SocketComm::getInstance()->send(eMessageTeam_JoinTeam_C, true, teamId); }
inline bool fastJoinTeam(uint32_t target) {
  return SocketComm::getInstance()->send(eMessageTeam_FastJoinTeam_C, true, target);
}
inline bool leaveTeam() { return SocketComm::getInstance()->send(eMessageTeam_LeaveTeam_C, true); }
/// The role id on each seat, 0 for an empty one.
inline bool setTeamSeats(const std::array<uint64_t, 6>& seats) {
  return SocketComm::getInstance()->send(eMessageTeam_SetFormation_C, true, seats[0], seats[1], seats[2], seats[3],
                                         seats[4], seats[5]);
}
inline bool chooseTeamHero(uint32_t heroId) {
  return SocketComm::getInstance()->send(eMessageTeam_ChooseHero_C, true, heroId);
}
inline bool openTeamPrizeBox() { return SocketComm::getInstance()->sendOnce(eMessageTeam_GotReward_C); }

}  // namespace velmora::requests
