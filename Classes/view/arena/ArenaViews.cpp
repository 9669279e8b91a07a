/*
 * Ties the arena's scene and panels to their types and names, so that other code can open them
 * through ViewMgr without including their classes, as the HUD does for its records and group
 * panels.
 */
#include <cstdlib>
#include <string>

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
  // By type, the opponent's role id in decimal: its leading digits, or nobody's without any.
  views.add<PlayerInfoPanel>(PanelType::PlayerInfo, "ArenaPlayerInfo", [](const Value& roleId) -> ViewPanel* {
    const std::string text = roleId.isNull() ? std::string() : roleId.asString();
    // Read as an unsigned 64-bit number, the width of the panel's role id: "12ab" gives 12, while
    // a null argument becomes empty text and gives 0.
    return PlayerInfoPanel::create(std::strtoull(text.c_str(), nullptr, 10));
  });
  views.add<ArenaPKRecordPanel>(PanelType::ArenaPKRecord, "ArenaPKRecord");
  views.add<ArenaUpgradePrizePanel>(PanelType::ArenaUpgradePrize, "ArenaUpgradePrize");
  views.add<ArenaExplain>(PanelType::ArenaExplain, "ArenaExplain");
}

VELMORA_VIEWS(registerArenaViews);

}  // namespace velmora
