#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The story's requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

inline bool getChapterList() { return SocketComm::getInstance()->send(eMessageLevel_ChapterList_C, true); }
inline bool getChapter(uint32_t chapterId) {
  return SocketComm::getInstance()->send(eMessageLevel_Chapter_C, true, chapterId);
}
/// The prize of a chapter's star stage, from 1.
inline bool drawChapterRewards(uint32_t chapterId, uint32_t stage) {
  return SocketComm::getInstance()->send(eMessageLevel_DrawRewards_C, true, chapterId, stage);
}
/// Refills the day's attempts at a level.
inline bool buyLevelTimes(uint32_t levelId) {
  return SocketComm::getInstance()->sendOnce(eMessageLevel_BuyLevelTimes_C, levelId);
}
/// Sweeps a level so many times.
inline bool sweepLevel(uint32_t levelId, uint32_t times) {
  return SocketComm::getInstance()->sendOnce(eMessageLevel_Hosting_C, levelId, times);
}

}  // namespace velmora::requests
