/*
 * Registers the views of the team battle with the view manager, so that they can be opened by
 * type.
 */
#include <charconv>
#include <string>

#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/modes/teamwar/TeamwarFightWinPanel.h"
#include "Classes/view/modes/teamwar/TeamwarPanel.h"
#include "Classes/view/modes/teamwar/TeamwarPlayerInfoPanel.h"

namespace velmora {

void registerTeamwarViews(ViewMgr& views) {
  views.add<TeamwarPanel>(PanelType::Teamwar, "Teamwar");
  // By type, the member's role id in decimal; anything else is nobody's, and the popup stays empty.
  views.add<TeamwarPlayerInfoPanel>(
      PanelType::TeamwarPlayerInfo, "TeamwarPlayerInfo", [](const Value& roleId) -> ViewPanel* {
        const std::string text = roleId.isNull() ? std::string() : roleId.asString();
        uint64_t id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        // The whole text must be a number that fits 64 bits: "42" gives 42, while "42x" stops
        // before the end, and an empty or too long number is an error; these give 0.
        return TeamwarPlayerInfoPanel::create(error == std::errc() && end == text.data() + text.size() ? id : 0);
      });
  views.add<TeamwarFightWinPanel>(PanelType::TeamwarFightWin, "TeamwarFightWin");
}

VELMORA_VIEWS(registerTeamwarViews);

}  // namespace velmora
