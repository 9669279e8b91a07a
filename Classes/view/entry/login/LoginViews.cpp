#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/entry/account/AccountInfoPanel.h"
#include "Classes/view/entry/login/CreateRoleScene.h"
#include "Classes/view/entry/login/LoginScene.h"
#include "Classes/view/entry/login/LogoScene.h"
#include "Classes/view/entry/login/SdkScene.h"
#include "Classes/view/entry/qmv/QmvPanels.h"

namespace velmora {

void registerLoginViews(ViewMgr& views) {
  views.add<LogoScene>(SceneType::Logo);
  views.add<SdkScene>(SceneType::Sdk);
  views.add<LoginScene>(SceneType::Login);
  views.add<CreateRoleScene>(SceneType::CreateRole);

  views.add<InnerSupportPanel>(PanelType::InnerSupport);
  views.add<OuterSupportPanel>(PanelType::OuterSupport);
  views.add<FeedbackPanel>(PanelType::Feedback);
  views.add<QmvInfoPanel>(PanelType::QmvInfo);
  views.add<QmvConfirmPanel>(PanelType::QmvConfirm);
  views.add<QmvNoticePanel>(PanelType::QmvNotice);
  views.add<AccountInfoPanel>(PanelType::AccountInfo);
}

VELMORA_VIEWS(registerLoginViews);

}  // namespace velmora
