#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The requests of sign-in, the garden and the other events. Each says whether it went out; while there is no
/// connection nothing does, and no reply comes.
namespace velmora::requests {

inline bool signIn() { return SocketComm::getInstance()->send(eMessageOperation_Signin_C, true); }
/// The prize for so many days signed in.
inline bool takeTotalSignInReward(uint32_t days) {
  return SocketComm::getInstance()->send(eMessageOperation_GetTotalSigninReward_C, true, days);
}
inline bool getGardenInfo() { return SocketComm::getInstance()->send(eMessageOperation_GetGardenInfo_C, true); }
/// The reward of a garden task.
inline bool takeGardenTaskReward(uint32_t taskId) {
  return SocketComm::getInstance()->send(eMessageOperation_GetGardenItemReward_C, true, taskId);
}
/// A prize of the garden's growth.
inline bool takeGardenReward(uint32_t prizeId) {
  return SocketComm::getInstance()->send(eMessageOperation_GetGardenReward_C, true, prizeId);
}

/// The seven-day login's reward of a day, counted from 1.
inline bool getSevenDayInfo() { return SocketComm::getInstance()->send(eMessageOperation_GetSevenOnlineInfo_C, true); }
inline bool takeSevenDayReward(uint32_t day) {
  return SocketComm::getInstance()->send(eMessageOperation_GetSevenOnlineReward_C, true, day);
}

// The time-limited events.

inline bool getOperationInfo() { return SocketComm::getInstance()->send(eMessageOperation_GetOperationInfo_C, true); }
inline bool getLevelRushGoals(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageOperation_GetLevelupInfo_C, true, activityId);
}
/// The goal at that place of the event's list, from 0.
inline bool drawLevelRushGoal(uint32_t activityId, uint32_t index) {
  return SocketComm::getInstance()->send(eMessageOperation_DrawLevelupRewards_C, true, activityId, index);
}
inline bool getArenaRankGoals(uint32_t activityId) {
  return SocketComm::getInstance()->send(eMessageOperation_GetArenaRankInfo_C, true, activityId);
}
inline bool drawArenaRankGoal(uint32_t activityId, uint32_t index) {
  return SocketComm::getInstance()->send(eMessageOperation_DrawArenaRankRewards_C, true, activityId, index);
}
/// Hands in the items of an OperationCollect row.
inline bool exchangeCollected(uint32_t activityId, uint32_t collectId) {
  return SocketComm::getInstance()->sendOnce(eMessageOperation_CollectExchange_C, activityId, collectId);
}

}  // namespace velmora::requests
