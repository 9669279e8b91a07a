#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/origin/ItemOriginPanel.h"
#include "Classes/view/common/popup/RulePanel.h"

namespace velmora {

void registerCommonViews(ViewMgr& views) {
  views.add<ItemOriginPanel>(PanelType::ItemOrigin, "ItemOrigin");
  views.add<RulePanel>(PanelType::Rule, "Rule");
}

VELMORA_VIEWS(registerCommonViews);

}  // namespace velmora
