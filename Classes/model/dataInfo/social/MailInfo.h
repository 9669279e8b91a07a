#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/social/MailVO.h"
#include "engine/base/Containers.h"

namespace msg::mail {
class MessageGetInBoxResponse;
class MessageGotAttachmentResponse;
class MessageNewMailNotify;
class MessageReadMailResponse;
class MessageRemoveMailNotify;
}  // namespace msg::mail

namespace velmora {

/// The mailbox, newest first. Keeps the mail feature's new mark in step with the unread mails.
class MailInfo : public FeatureModel<MailInfo> {
 public:
  bool init();

  void sync(const msg::mail::MessageGetInBoxResponse& reply);
  void sync(const msg::mail::MessageNewMailNotify& notice);
  void sync(const msg::mail::MessageReadMailResponse& reply);
  void sync(const msg::mail::MessageGotAttachmentResponse& reply);
  void sync(const msg::mail::MessageRemoveMailNotify& notice);

  /// Sorts the list.
  void buildMailList();
  bool isNeedPullMailList() const { return needPull_ || mailList_.empty(); }
  /// Whether the in-box has come since the login.
  bool hasInBox() const { return !needPull_; }
  void doClickMailList(uint32_t index) { clickIndex_ = index; }
  /// The local date, as "2016-3-5".
  static std::string getStringDate(uint64_t timestamp);

  const engine::Vector<MailVO>& getMailList() const { return mailList_; }
  uint32_t getClickIndex() const { return clickIndex_; }

 private:
  void changeStatus(uint64_t mailId, MailVO::MailStatus status);

  bool needPull_ = true;
  engine::Vector<MailVO> mailList_;
  uint32_t clickIndex_ = 0;
};

inline MailInfo& mailbox() { return *DataMgr::getInstance()->getMailInfo(); }

}  // namespace velmora
