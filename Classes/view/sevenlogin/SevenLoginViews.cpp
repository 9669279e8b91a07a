/*
 * Registers the seven-day login panel under its panel type; its factory takes no opening value.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/sevenlogin/SevenLoginPanel.h"

namespace velmora {

void registerSevenLoginViews(ViewMgr& views) { views.add<SevenLoginPanel>(PanelType::SevenLogin, "SevenLogin"); }

VELMORA_VIEWS(registerSevenLoginViews);

}  // namespace velmora
