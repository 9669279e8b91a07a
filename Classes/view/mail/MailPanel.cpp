/*
 * Keeps the in-box grid in step with the server's messages. A fetched, new or removed mail draws
 * the list again through updateUI, while a read mail only refreshes the grid. A pressed row is
 * first reported to the box and then opened in the reader by its id.
 */
#include "Classes/view/mail/MailPanel.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/requests/Mail.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/model/vo/social/MailVO.h"
#include "Classes/view/mail/MailDetailUI.h"
#include "Classes/view/mail/MailListCell.h"

namespace velmora {

bool MailPanel::init() {
  if (!initPopup("mail/mailList.xml")) return false;

  grid_ = GridBinder(*this, "mail_list");
  lumo::GridView* grid = grid_.get();
  if (!grid) return false;
  grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid->setSorptionMode(true);

  onReply(eMessageMail_GetInBox_C, [this](CommData&) { updateUI(); });
  onReply(eMessageMail_NewMail_S, [this](CommData&) { updateUI(); });
  onReply(eMessageMail_RemoveMail_S, [this](CommData&) { updateUI(); });
  onReply(eMessageMail_ReadMail_C, [this](CommData&) { grid_.fresh(); });
  return true;
}

void MailPanel::onEnter() {
  ViewPanel::onEnter();
  // The first opening shows nothing until the in-box arrives.
  if (mailbox().isNeedPullMailList()) {
    // Nothing is drawn here: the reply reaches updateUI through the handler set in init.
    ask([] { return requests::getInBox(); });
  } else {
    updateUI();
  }
}

void MailPanel::updateUI() {
  const size_t count = mailbox().getMailList().size();
  setShown("text_tips", count == 0);
  setShown("mail_list", count > 0);
  if (count == 0) return;

  // The count is fixed when the grid is filled, but the list may have shrunk by the time a row is
  // pressed, so the click handler checks the index again.
  grid_
      .cells<MailListCell>([count] { return count; },
                           [](MailListCell& cell, unsigned index) { cell.updateCell(index); })
      .onClick([](unsigned index) {
        const auto& mails = mailbox().getMailList();
        if (index >= mails.size()) return;
        mailbox().doClickMailList(index);
        ViewMgr::getInstance()->open<MailDetailUI>(mails.at(index)->getId());
      })
      .load();
}

}  // namespace velmora
