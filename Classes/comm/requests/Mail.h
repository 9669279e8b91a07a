#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The mail requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

/// The whole in-box.
inline bool getInBox() { return SocketComm::getInstance()->send(eMessageMail_GetInBox_C, true); }
/// For the town's mark of unread mail: without the busy indicator.
inline bool peekInBox() { return SocketComm::getInstance()->send(eMessageMail_GetInBox_C, false); }
inline bool readMail(uint64_t mailId) { return SocketComm::getInstance()->send(eMessageMail_ReadMail_C, true, mailId); }
/// Takes what the mail brings.
inline bool takeAttachments(uint64_t mailId) {
  return SocketComm::getInstance()->send(eMessageMail_GotAttachment_C, true, mailId);
}

}  // namespace velmora::requests
