#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/origin/ItemOriginPanel.h"
#include "Classes/view/common/popup/RulePanel.h"

namespace velmora {

void registerCommonViews(ViewMgr& views) {
  views.add<ItemOriginPanel>(PanelType::ItemOrigin);
  views.add<RulePanel>(PanelType::Rule);
}

VELMORA_VIEWS(registerCommonViews);

}  // namespace velmora
