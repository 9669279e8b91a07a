#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/guard/GuardDetail.h"
#include "Classes/view/guard/GuardPanel.h"

namespace velmora {

void registerGuardViews(ViewMgr& views) {
  views.add<GuardPanel>(PanelType::Guard, "Guard");
  views.add<GuardDetail>(PanelType::GuardDetail, "GuardDetail",
                         [](const Value& activity) { return GuardDetail::create(activity.asInt()); });
}

VELMORA_VIEWS(registerGuardViews);

}  // namespace velmora
