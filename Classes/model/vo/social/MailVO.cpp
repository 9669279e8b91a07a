/*
 * Copies a mail message into the object, casting type and status to their enums. Attachments
 * replace the previous item list instead of extending it.
 */
#include "Classes/model/vo/social/MailVO.h"

#include "mail.pb.h"

namespace velmora {

void MailVO::parse(const msg::mail::MailDetailInfo& info) {
  id_ = info.id();
  type_ = static_cast<MailType>(info.type());
  status_ = static_cast<MailStatus>(info.status());
  timeStamp_ = info.timestamp();
  sender_ = info.sender();
  senderName_ = info.sendername();
  title_ = info.title();
  content_ = info.content();
  itemList_ = InfoUtil::proResources(info.attachment());
}

}  // namespace velmora
