/*
 * Shows one mail with a single button that either takes the attachments or closes the reader. The
 * methods look the mail up by id through mail() at the time of use and hold no pointer to it,
 * since the box can change while the reader is open. A take runs from onButton through doGetReward
 * to the server, and the reply ends in showTaken.
 */
#include "Classes/view/mail/MailDetailUI.h"

#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Mail.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

/// Keeps a second press of "get" from asking twice.
constexpr float kButtonCooldown = 0.5f;

std::string label(const char* key) { return Lang::get("view", "mail", "label", key); }

}  // namespace

bool MailDetailUI::init(uint64_t mailId) {
  // The id, not the place: a mail pushed meanwhile moves the others down the list.
  mailId_ = mailId;
  const MailVO* found = this->mail();
  if (!found || !initPopup("mail/mailDetail.xml", {.closeOutside = true})) return false;
  const MailVO& mail = *found;
  hasAttachments_ = !mail.getItemList().empty();

  setText("label_title", mail.getTitle());
  setShown("box_text", !hasAttachments_);
  setShown("box_reward", hasAttachments_);

  std::string buttonText = label("close");
  if (hasAttachments_) {
    // A mail whose attachments are taken still lists them, but its button says "close". onButton
    // makes the same test, and the two must agree.
    if (mail.getStatus() != MailVO::MailStatus::Taken) buttonText = label("get");
    setText("label_reward_content", mail.getContent());
    setText("label_reward_sender", mail.getSenderName());
    showRewardIcons(find<lumo::ListView>("reward_list"), mail.getItemList());
  } else {
    setText("label_text_content", mail.getContent());
    setText("label_text_sender", mail.getSenderName());
  }

  auto* button = find<ArtFontBtn>("btn");
  if (!button) return false;
  button->setCD(kButtonCooldown);
  button->setText(buttonText);
  bindClick(button, [this] { onButton(); });

  onReply(eMessageMail_GotAttachment_C, [this](CommData&) { showTaken(); });
  onRefusal(eMessageMail_ReadMail_C);
  return true;
}

const MailVO* MailDetailUI::mail() const { return findIn(mailbox().getMailList(), mailId_, &MailVO::getId); }

// The status is read at the press, not remembered from init. A mail that has left the box
// meanwhile simply closes the reader.
void MailDetailUI::onButton() {
  const MailVO* current = mail();
  if (hasAttachments_ && current && current->getStatus() != MailVO::MailStatus::Taken) {
    doGetReward();
  } else {
    hide();
  }
}

void MailDetailUI::doReadMail() {
  const MailVO* current = mail();
  // Opening a mail that was read before sends nothing.
  if (current && current->getStatus() == MailVO::MailStatus::Unread) {
    requests::readMail(mailId_);
  }
}

void MailDetailUI::doGetReward() {
  if (mail()) requests::takeAttachments(mailId_);
}

void MailDetailUI::onEnter() {
  ViewPanel::onEnter();
  doReadMail();
}

void MailDetailUI::showTaken() {
  // If the mail has gone by the time the reply comes, there is nothing to float and the reader
  // just closes.
  if (const MailVO* current = mail()) showRewardBubbles(current->getItemList(), 0);
  hide();
}

}  // namespace velmora
