/*
 * Keeps a mail list sorted newest first and a mail mark that moves by one as a mail becomes unread
 * or stops being so. A full in-box replaces the list and counts the mark afresh, while the later
 * messages adjust both step by step. init asks for a new pull through needPull_, and the in-box
 * reply withdraws that request.
 */
#include "Classes/model/dataInfo/social/MailInfo.h"

#include <algorithm>
#include <functional>

#include "Classes/base/NotifyMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/model/vo/VOLists.h"
#include "mail.pb.h"

namespace velmora {
namespace {

bool isUnread(const MailVO& mail) { return mail.getStatus() == MailVO::MailStatus::Unread; }

}  // namespace

bool MailInfo::init() {
  needPull_ = true;
  return true;
}

void MailInfo::sync(const msg::mail::MessageGetInBoxResponse& reply) {
  needPull_ = false;
  mailList_ = parseAll<MailVO>(reply.mailbox());
  buildMailList();

  // Clear before counting: without this, fetching an in-box with 3 unread mails twice would leave
  // the mark at 6.
  NotifyMgr::getInstance()->clearNew(ViewFunc::Mail);
  for (const MailVO* mail : mailList_) {
    if (isUnread(*mail)) NotifyMgr::getInstance()->pushNew(ViewFunc::Mail);
  }
}

void MailInfo::sync(const msg::mail::MessageNewMailNotify& notice) {
  MailVO& mail = appendNew(mailList_);
  mail.parse(notice.newmail());
  buildMailList();
  // The mark counts unread mails: one that comes already read could never take it down again.
  if (isUnread(mail)) NotifyMgr::getInstance()->pushNew(ViewFunc::Mail);
}

void MailInfo::sync(const msg::mail::MessageReadMailResponse& reply) {
  changeStatus(reply.mailid(), static_cast<MailVO::MailStatus>(reply.status()));
}

void MailInfo::sync(const msg::mail::MessageGotAttachmentResponse& reply) {
  changeStatus(reply.mailid(), static_cast<MailVO::MailStatus>(reply.status()));
}

// The old state is read before the new one is set, so a repeated reply for a mail already read
// does not lower the mark a second time.
void MailInfo::changeStatus(uint64_t mailId, MailVO::MailStatus status) {
  MailVO* mail = findIn(mailList_, mailId, &MailVO::getId);
  if (!mail) return;
  const bool wasUnread = isUnread(*mail);
  mail->setStatus(status);
  if (wasUnread && !isUnread(*mail)) NotifyMgr::getInstance()->removeNew(ViewFunc::Mail);
}

void MailInfo::sync(const msg::mail::MessageRemoveMailNotify& notice) {
  // A mail that has not been fetched cannot have been read here.
  const MailVO* mail = findIn(mailList_, notice.mailid(), &MailVO::getId);
  const bool wasUnread = !mail || isUnread(*mail);
  // Erase only after the unread test, as the list may hold the last reference to the mail.
  eraseFrom(mailList_, notice.mailid(), &MailVO::getId);
  if (wasUnread) NotifyMgr::getInstance()->removeNew(ViewFunc::Mail);
}

void MailInfo::buildMailList() { std::ranges::stable_sort(mailList_, std::greater(), &MailVO::getTimeStamp); }

std::string MailInfo::getStringDate(uint64_t timestamp) {
  int year = 0;
  int month = 0;
  int day = 0;
  TimeUtil::getTimeWithDate(static_cast<int64_t>(timestamp), year, month, day);
  return formatText("%d-%d-%d", year, month, day);
}

}  // namespace velmora
