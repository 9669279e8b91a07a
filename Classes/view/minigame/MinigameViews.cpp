#include "Classes/app/ViewMgr.h"
#include "Classes/view/minigame/HotPotPanel.h"

namespace velmora {

void registerMinigameViews(ViewMgr& views) { views.add<HotPotPanel>(PanelType::HotPot); }

}  // namespace velmora
