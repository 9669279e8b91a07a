/*
 * Fills one row from the mail box by index, picking the background by status and the icon by
 * whether anything is attached.
 */
#include "Classes/view/mail/MailListCell.h"

#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/view/common/widget/icon/ResIcon.h"

namespace velmora {
namespace {

constexpr const char* kUnreadBackground = "comm1/bg_12.png";
constexpr const char* kReadBackground = "comm1/bg_13.png";

}  // namespace

bool MailListCell::init() {
  setFocusBlurEffect(FocusBlurEffect::None);
  return initWithLxml("mail/mailListCell.xml");
}

void MailListCell::updateCell(unsigned index) {
  const auto& mails = mailbox().getMailList();
  if (index >= mails.size()) return;
  const MailVO& mail = *mails.at(index);

  // Every other status, Taken included, gets the read background.
  const bool unread = mail.getStatus() == MailVO::MailStatus::Unread;
  setImage("img_bg", unread ? kUnreadBackground : kReadBackground);
  setText("label_title", mail.getTitle());
  setText("label_sender", mail.getSenderName());
  setText("label_time", MailInfo::getStringDate(mail.getTimeStamp()));

  const auto& attachments = mail.getItemList();
  setShown("icon_res", !attachments.empty());
  setShown("icon_mail", attachments.empty());
  // back() on an empty list is undefined, so a mail without attachments must leave before the icon
  // is set.
  if (attachments.empty()) return;
  if (auto* icon = find<ResIcon>("icon_res")) icon->setResData(attachments.back());
}

}  // namespace velmora
