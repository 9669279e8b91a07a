#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/battle/display/BattleStage.h"

namespace velmora {

/// Battles have no scene or panel ids of their own: their managers open them. From here on they are shown.
void registerBattleViews(ViewMgr& /*views*/) { BattleStage::install(); }

VELMORA_VIEWS(registerBattleViews);

}  // namespace velmora
