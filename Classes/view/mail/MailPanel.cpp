#include "Classes/view/mail/MailPanel.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/view/mail/MailListCell.h"
#include "mail.pb.h"

namespace velmora {

bool MailPanel::init() {
  if (!initPopup("mail/mailList.xml")) return false;

  grid_ = GridBinder(*this, "mail_list");
  lumo::GridView* grid = grid_.get();
  if (!grid) return false;
  grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid->setSorptionMode(true);
  return true;
}

void MailPanel::onEnter() {
  ViewPanel::onEnter();
  setReceiveSocketData(true);
  // The first opening shows nothing until the in-box arrives.
  if (mailbox().isNeedPullMailList()) {
    SocketComm::getInstance()->send(eMessageMail_GetInBox_C, true);
  } else {
    updateUI();
  }
}

void MailPanel::onExit() {
  setReceiveSocketData(false);
  ViewPanel::onExit();
}

void MailPanel::updateUI() {
  const size_t count = mailbox().getMailList().size();
  setShown("text_tips", count == 0);
  setShown("mail_list", count > 0);
  if (count == 0) return;

  grid_
      .cells<MailListCell>([count] { return count; },
                           [](MailListCell& cell, unsigned index) { cell.updateCell(index); })
      .onClick([](unsigned index) {
        mailbox().doClickMailList(index);
        ViewMgr::getInstance()->showPanel(PanelType::MailDetail);
      })
      .load();
}

void MailPanel::onSocketData(CommData* data) {
  if (toastIfRefused(data)) return;
  switch (data->getMsgId()) {
    case eMessageMail_GetInBox_S:
    case eMessageMail_NewMail_S:
    case eMessageMail_RemoveMail_S: return updateUI();
    case eMessageMail_ReadMail_S: return grid_.fresh();
    default: return;
  }
}

}  // namespace velmora
