#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/equip/info/EquipmentPanels.h"
#include "Classes/view/equip/panel/EquipPanel.h"
#include "Classes/view/equip/treasure/EquipTreasureUpgrade.h"
#include "Classes/view/equip/treasure/ForgeTreasureAwake.h"
#include "Classes/view/equip/upgrade/EquipUpgrade.h"

namespace velmora {

/// The equipment card and lists, and the workshop's upgrade and treasure tabs.
void registerForgingViews(ViewMgr& views) {
  views.add<EquipmentInfoPanel>(PanelType::EquipmentInfo, "EquipmentInfo");
  views.add<EquipmentListPanel>(PanelType::EquipmentList, "EquipmentList");
  views.add<EquipReplacePanel>(PanelType::EquipReplace, "EquipReplace");
  using Tab = EquipPanel::OperateType;
  EquipPanel::setTabFactory(Tab::Upgrade, [] { return EquipUpgrade::create(); });
  EquipPanel::setTabFactory(Tab::TreasureUpgrade, [] { return EquipTreasureUpgrade::create(); });
  EquipPanel::setTabFactory(Tab::TreasureAwake, [] { return ForgeTreasureAwake::create(); });
}

VELMORA_VIEWS(registerForgingViews);

}  // namespace velmora
