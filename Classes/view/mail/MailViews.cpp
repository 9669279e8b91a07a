#include "Classes/app/PanelType.h"
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/mail/MailDetailUI.h"
#include "Classes/view/mail/MailPanel.h"

namespace velmora {

void registerMailViews(ViewMgr& views) {
  views.add<MailPanel>(PanelType::Mail);
  views.add<MailDetailUI>(PanelType::MailDetail);
}

VELMORA_VIEWS(registerMailViews);

}  // namespace velmora
