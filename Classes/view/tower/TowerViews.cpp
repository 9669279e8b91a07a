#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/tower/TowerHostPanel.h"
#include "Classes/view/tower/TowerPanel.h"
#include "Classes/view/tower/TowerStoryUI.h"

namespace velmora {

void registerTowerViews(ViewMgr& views) {
  views.add<TowerPanel>(PanelType::Tower, "Tower");
  views.add<TowerStoryUI>(PanelType::TowerStory, "TowerStory");
  views.add<TowerHostPanel>(PanelType::TowerHost, "TowerHost");
}

VELMORA_VIEWS(registerTowerViews);

}  // namespace velmora
