#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

namespace msg::role {
class MessageRoleChat;
}  // namespace msg::role

namespace velmora {

/// One chat message.
class ChatVO : public engine::Object {
 public:
  /// The protocol's channels, and None for "no channel is open".
  enum class ChannelType { System = 1, World, Guild, Team, Whisper, None };

  /// The message type travels as the last byte of the content.
  static constexpr char kTypeText = 1;          ///< may hold face tags
  static constexpr char kTypeInvitation = 2;    ///< "[target,team]text": an invitation to a team battle
  static constexpr uint64_t kOperatorId = 101;  ///< the sender of an operator's notice

  /// Stamps the message with the server clock.
  ChatVO();
  void parse(const msg::role::MessageRoleChat& message);

  ChannelType getChannel() const { return channel_; }
  void setChannel(ChannelType channel) { channel_ = channel; }
  uint64_t getSenderID() const { return senderId_; }
  void setSenderID(uint64_t senderId) { senderId_ = senderId; }
  const std::string& getSenderName() const { return senderName_; }
  void setSenderName(std::string senderName) { senderName_ = std::move(senderName); }
  uint32_t getHeroID() const { return heroId_; }
  void setHeroID(uint32_t heroId) { heroId_ = heroId; }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getVipLevel() const { return vipLevel_; }
  void setVipLevel(uint32_t vipLevel) { vipLevel_ = vipLevel; }
  int getPlatform() const { return platform_; }
  void setPlatform(int platform) { platform_ = platform; }
  int getZoneID() const { return zoneId_; }
  void setZoneID(int zoneId) { zoneId_ = zoneId; }
  uint64_t getReceiverID() const { return receiverId_; }
  void setReceiverID(uint64_t receiverId) { receiverId_ = receiverId; }
  const std::string& getReceiverName() const { return receiverName_; }
  void setReceiverName(std::string receiverName) { receiverName_ = std::move(receiverName); }
  /// Mark-up for the chat list.
  const std::string& getContent() const { return content_; }
  void setContent(std::string content) { content_ = std::move(content); }
  /// Plain text for speech bubbles.
  const std::string& getBubbleContent() const { return bubbleContent_; }
  void setBubbleContent(std::string content) { bubbleContent_ = std::move(content); }
  char getMsgType() const { return msgType_; }
  void setMsgType(char msgType) { msgType_ = msgType; }
  uint64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(uint64_t timestamp) { timestamp_ = timestamp; }
  /// Of an invitation: {"target_id": int, "team_id": text}.
  const engine::Value& getData() const { return data_; }
  void setData(engine::Value data) { data_ = std::move(data); }

 private:
  ChannelType channel_ = ChannelType::World;
  uint64_t senderId_ = 0;
  std::string senderName_;
  uint32_t heroId_ = 0;
  uint32_t level_ = 0;
  uint32_t vipLevel_ = 0;
  int platform_ = 0;
  int zoneId_ = 0;
  uint64_t receiverId_ = 0;
  std::string receiverName_;
  std::string content_;
  std::string bubbleContent_;
  char msgType_ = kTypeText;
  uint64_t timestamp_ = 0;
  engine::Value data_;
};

}  // namespace velmora
