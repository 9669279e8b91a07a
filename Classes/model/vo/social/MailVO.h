/*
 * Holds one mail's values, which parse takes from a mail message and the setters change one at a
 * time. Text and attachments are handed out by reference, so reading them copies nothing, and such
 * a reference is good only while the mail lives.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "engine/base/Object.h"

namespace msg::mail {
class MailDetailInfo;
}  // namespace msg::mail

namespace velmora {

/// One mail with its attachments.
class MailVO : public engine::Object {
 public:
  // Counts from 1: System is 2, GameMaster 3, and 0 names no type.
  enum class MailType { User = 1, System, GameMaster };
  enum class MailStatus { None = 0, Unread, Read, Taken };
  using ResourceVO = PrizeRes;

  void parse(const msg::mail::MailDetailInfo& info);

  uint64_t getId() const { return id_; }
  void setId(uint64_t id) { id_ = id; }
  MailType getType() const { return type_; }
  void setType(MailType type) { type_ = type; }
  MailStatus getStatus() const { return status_; }
  void setStatus(MailStatus status) { status_ = status; }
  uint64_t getTimeStamp() const { return timeStamp_; }
  void setTimeStamp(uint64_t timeStamp) { timeStamp_ = timeStamp; }
  uint64_t getSender() const { return sender_; }
  void setSender(uint64_t sender) { sender_ = sender; }
  const std::string& getSenderName() const { return senderName_; }
  // Taken by value and moved in, so a temporary string is not copied.
  void setSenderName(std::string senderName) { senderName_ = std::move(senderName); }
  const std::string& getTitle() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& getContent() const { return content_; }
  void setContent(std::string content) { content_ = std::move(content); }
  // It has no setter, so callers can read the attachments but not change them.
  const std::vector<ResourceVO>& getItemList() const { return itemList_; }

 private:
  uint64_t id_ = 0;
  MailType type_ = MailType::User;
  // None rather than Unread, so a mail not yet filled does not pass for an unread one.
  MailStatus status_ = MailStatus::None;
  uint64_t timeStamp_ = 0;
  uint64_t sender_ = 0;
  std::string senderName_;
  std::string title_;
  std::string content_;
  std::vector<ResourceVO> itemList_;
};

}  // namespace velmora
