#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/arena/ArenaExplain.h"
#include "Classes/view/arena/ArenaPKRecordPanel.h"
#include "Classes/view/arena/ArenaScene.h"
#include "Classes/view/arena/ArenaUpgradePrizePanel.h"
#include "Classes/view/arena/PlayerInfoPanel.h"

namespace velmora {

void registerArenaViews(ViewMgr& views) {
  views.add<ArenaScene>(SceneType::Arena, "Arena");
  views.add<PlayerInfoPanel>(PanelType::PlayerInfo, "ArenaPlayerInfo");
  views.add<ArenaPKRecordPanel>(PanelType::ArenaPKRecord, "ArenaPKRecord");
  views.add<ArenaUpgradePrizePanel>(PanelType::ArenaUpgradePrize, "ArenaUpgradePrize");
  views.add<ArenaExplain>(PanelType::ArenaExplain, "ArenaExplain");
}

VELMORA_VIEWS(registerArenaViews);

}  // namespace velmora
