#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The arena's requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

inline bool getArenaInfo() { return SocketComm::getInstance()->send(eMessageArena_ArenaInfo_C, true); }
inline bool getPKRecords() { return SocketComm::getInstance()->send(eMessageArena_PKRecords_C, true); }
inline bool clearPKCoolDown() { return SocketComm::getInstance()->sendOnce(eMessageArena_ClearPKCD_C); }
inline bool buyPKTimes(uint32_t times) {
  return SocketComm::getInstance()->sendOnce(eMessageArena_BuyPKTimes_C, times);
}

inline bool getArenaArticles() { return SocketComm::getInstance()->send(eMessageArena_ArenaArticleInfo_C, true); }
inline bool buyArenaArticle(uint32_t articleId) {
  return SocketComm::getInstance()->sendOnce(eMessageArena_BuyArticle_C, articleId);
}

}  // namespace velmora::requests
