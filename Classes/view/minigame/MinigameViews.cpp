#include "Classes/app/ViewMgr.h"
#include "Classes/view/minigame/answer/AnswerPanel.h"

namespace velmora {

void registerMinigameViews(ViewMgr& views) { views.add<AnswerPanel>(PanelType::Answer); }

}  // namespace velmora
