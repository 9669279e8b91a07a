/*
 * Registers the ranking panel and the formation summary with the view manager, each with a
 * function that builds it from its opening value. The ranking reads a rank type as a number, and
 * the formation reads a map with "type" and "roleid".
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/OpeningValue.h"
#include "Classes/view/rank/RankFormation.h"
#include "Classes/view/rank/RankPanel.h"

namespace velmora {

void registerRankViews(ViewMgr& views) {
  views.add<RankPanel>(PanelType::Rank, "Rank", [](const Value& first) {
    return RankPanel::create(static_cast<RankType>(opening::intOf(first, static_cast<int>(RankType::BattlePoint))));
  });
  views.add<RankFormation>(PanelType::RankFormation, "RankFormation", [](const Value& argument) {
    const auto from = static_cast<RankFormation::From>(opening::intOf(opening::entry(argument, "type"), -1));
    return RankFormation::create(from, opening::idOf(opening::entry(argument, "roleid")));
  });
  // The tools open the player's own summary, as from the ranking.
  views.addExample(PanelType::RankFormation, {[] {
                     // The map uses the same two keys that the factory above reads, with the role
                     // id written as text.
                     return Value(ValueMap{{"type", static_cast<int>(RankFormation::From::Ranking)},
                                           {"roleid", std::to_string(player().getRoleID())}});
                   }});
}

VELMORA_VIEWS(registerRankViews);

}  // namespace velmora
