#include "Classes/app/ViewMgr.h"
#include "Classes/view/equip/enhance/EquipEnhance.h"
#include "Classes/view/equip/panel/EquipPanel.h"

namespace velmora {

void registerEquipViews(ViewMgr& views) {
  using Tab = EquipPanel::OperateType;
  views.add<EquipPanel>(PanelType::Equip);
  EquipPanel::setTabFactory(Tab::Enhance, [] { return EquipEnhance::create(); });
}

}  // namespace velmora
