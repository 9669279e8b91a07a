/*
 * Turns a chat message from the protocol into a ChatVO. The time comes from the constructor, and
 * parse leaves it alone.
 */
#include "Classes/model/vo/social/ChatVO.h"

#include "lumo/util/TimeUtil.h"
#include "role.pb.h"

namespace velmora {

ChatVO::ChatVO() : timestamp_(lumo::TimeUtil::getTimestamp()) {}

void ChatVO::parse(const msg::role::MessageRoleChat& message) {
  channel_ = static_cast<ChannelType>(message.channel());
  senderId_ = message.senderid();
  senderName_ = message.sendername();
  heroId_ = message.heroid();
  level_ = message.level();
  vipLevel_ = message.viplevel();
  platform_ = message.platform();
  zoneId_ = message.zoneid();
  receiverId_ = message.receiverid();
  receiverName_ = message.receivername();
  content_ = message.content();
  // Splits off the type byte: "hi" followed by byte 1 gives "hi" and kTypeText. Empty content has
  // no last byte to read, so the type stays unchanged.
  if (!content_.empty()) {
    msgType_ = content_.back();
    content_.pop_back();
  }
}

}  // namespace velmora
