#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/model/vo/social/MailVO.h"
#include "Classes/view/mail/MailDetailUI.h"
#include "Classes/view/mail/MailPanel.h"

namespace velmora {

void registerMailViews(ViewMgr& views) {
  views.add<MailPanel>(PanelType::Mail, "Mail");
  // Without an id, the mail that the box last had clicked.
  views.add<MailDetailUI>(PanelType::MailDetail, "MailDetail", [](const Value& mailId) -> ViewPanel* {
    const auto& mails = mailbox().getMailList();
    if (!mailId.isNull()) return MailDetailUI::create(std::stoull("0" + mailId.asString()));
    const uint32_t clicked = mailbox().getClickIndex();
    return clicked < mails.size() ? MailDetailUI::create(mails.at(clicked)->getId()) : nullptr;
  });
}

VELMORA_VIEWS(registerMailViews);

}  // namespace velmora
