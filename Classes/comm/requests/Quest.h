#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The quest requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

inline bool getQuestList() { return SocketComm::getInstance()->send(eMessageQuest_GetQuestList_C, true); }
/// Hands a finished quest in for its rewards.
inline bool submitQuest(uint32_t questId) {
  return SocketComm::getInstance()->send(eMessageQuest_SubmitQuest_C, true, questId);
}
/// The prize box of a stage of the day's activity points, from 1.
inline bool drawDailyRewards(uint32_t stage) {
  return SocketComm::getInstance()->send(eMessageQuest_DrawDailyRewards_C, true, stage);
}
/// Hands in a quest that gives nothing, without the busy indicator.
inline bool submitQuietly(uint32_t questId) {
  return SocketComm::getInstance()->send(eMessageQuest_SubmitQuest_C, false, questId);
}

}  // namespace velmora::requests
