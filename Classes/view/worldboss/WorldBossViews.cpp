/*
 * Enters the world boss scene and its entry panel in the view manager, each under its own type and
 * name.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/worldboss/WorldBossEntryPanel.h"
#include "Classes/view/worldboss/WorldBossScene.h"

namespace velmora {

void registerWorldBossViews(ViewMgr& views) {
  views.add<WorldBossScene>(SceneType::WorldBoss, "WorldBoss");
  views.add<WorldBossEntryPanel>(PanelType::WorldBossEntry, "WorldBossEntry");
}

VELMORA_VIEWS(registerWorldBossViews);

}  // namespace velmora
