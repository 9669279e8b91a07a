#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/modes/teamwar/TeamwarFightWinPanel.h"
#include "Classes/view/modes/teamwar/TeamwarPanel.h"
#include "Classes/view/modes/teamwar/TeamwarPlayerInfoPanel.h"

namespace velmora {

void registerTeamwarViews(ViewMgr& views) {
  views.add<TeamwarPanel>(PanelType::Teamwar, "Teamwar");
  views.add<TeamwarPlayerInfoPanel>(PanelType::TeamwarPlayerInfo, "TeamwarPlayerInfo");
  views.add<TeamwarFightWinPanel>(PanelType::TeamwarFightWin, "TeamwarFightWin");
}

VELMORA_VIEWS(registerTeamwarViews);

}  // namespace velmora
