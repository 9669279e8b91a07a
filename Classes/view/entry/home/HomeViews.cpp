#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/entry/home/AccountUpgradePanel.h"
#include "Classes/view/entry/home/HomeScene.h"

namespace velmora {

void registerHomeViews(ViewMgr& views) {
  views.add<HomeScene>(SceneType::Home, "Home");
  views.add<AccountUpgradePanel>(PanelType::AccountUpgrade, "AccountUpgrade");
}

VELMORA_VIEWS(registerHomeViews);

}  // namespace velmora
