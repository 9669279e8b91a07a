/*
 * Ties the scene and panel types of the way into the game to their classes, each under a name.
 * `registerLoginViews` makes the entries on the `ViewMgr` it is given, and `VELMORA_VIEWS`
 * receives that function. Code that shows one of these views then needs its type alone:
 * `LogoScene` asks for `SceneType::Sdk` without including the scene's header.
 */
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
  views.add<LogoScene>(SceneType::Logo, "Logo");
  views.add<SdkScene>(SceneType::Sdk, "Sdk");
  views.add<LoginScene>(SceneType::Login, "Login");
  views.add<CreateRoleScene>(SceneType::CreateRole, "CreateRole");

  views.add<InnerSupportPanel>(PanelType::InnerSupport, "InnerSupport");
  views.add<OuterSupportPanel>(PanelType::OuterSupport, "OuterSupport");
  views.add<FeedbackPanel>(PanelType::Feedback, "Feedback");
  views.add<QmvInfoPanel>(PanelType::QmvInfo, "QmvInfo");
  views.add<QmvConfirmPanel>(PanelType::QmvConfirm, "QmvConfirm");
  views.add<QmvNoticePanel>(PanelType::QmvNotice, "QmvNotice");
  views.add<AccountInfoPanel>(PanelType::AccountInfo, "AccountInfo");
}

VELMORA_VIEWS(registerLoginViews);

}  // namespace velmora
