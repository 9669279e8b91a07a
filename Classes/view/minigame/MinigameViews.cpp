/*
 * Ties each of the four minigame panels to its panel type and a name, in one function that takes
 * the view manager and is handed to VELMORA_VIEWS.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/minigame/HotPotPanel.h"
#include "Classes/view/minigame/answer/AnswerPanel.h"
#include "Classes/view/minigame/garden/GardenPanel.h"
#include "Classes/view/minigame/rich/RichPanel.h"

namespace velmora {

void registerMinigameViews(ViewMgr& views) {
  views.add<HotPotPanel>(PanelType::HotPot, "HotPot");
  views.add<AnswerPanel>(PanelType::Answer, "Answer");
  views.add<GardenPanel>(PanelType::Garden, "Garden");
  views.add<RichPanel>(PanelType::Rich, "Rich");
}

VELMORA_VIEWS(registerMinigameViews);

}  // namespace velmora
