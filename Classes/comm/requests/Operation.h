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

}  // namespace velmora::requests
