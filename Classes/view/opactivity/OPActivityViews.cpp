/*
 * Registers the event panel under its type and name, turning the opening value into the id of the
 * event to open first.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/OpeningValue.h"
#include "Classes/view/opactivity/OPActivityPanel.h"

namespace velmora {

void registerOPActivityViews(ViewMgr& views) {
  views.add<OPActivityPanel>(PanelType::OPActivity, "OPActivity",
                             [](const Value& activity) { return OPActivityPanel::create(opening::intOf(activity)); });
}

VELMORA_VIEWS(registerOPActivityViews);

}  // namespace velmora
