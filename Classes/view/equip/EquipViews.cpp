#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/equip/enhance/EquipEnhance.h"
#include "Classes/view/equip/extra/EquipExtra.h"
#include "Classes/view/equip/gem/EquipInset.h"
#include "Classes/view/equip/gem/ForgeGemMergePanel.h"
#include "Classes/view/equip/panel/EquipPanel.h"

namespace velmora {

void registerEquipViews(ViewMgr& views) {
  using Tab = EquipPanel::OperateType;
  views.add<EquipPanel>(PanelType::Equip, "Equip");
  views.add<ForgeGemMergePanel>(PanelType::ForgeGemMerge, "ForgeGemMerge");
  EquipPanel::setTabFactory(Tab::Enhance, [] { return EquipEnhance::create(); });
  EquipPanel::setTabFactory(Tab::Extra, [] { return EquipExtra::create(); });
  EquipPanel::setTabFactory(Tab::Inset, [] { return EquipInset::create(); });
}

VELMORA_VIEWS(registerEquipViews);

}  // namespace velmora
