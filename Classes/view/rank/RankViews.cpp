#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/rank/RankFormation.h"
#include "Classes/view/rank/RankPanel.h"

namespace velmora {

void registerRankViews(ViewMgr& views) {
  views.add<RankPanel>(PanelType::Rank, "Rank");
  views.add<RankFormation>(PanelType::RankFormation, "RankFormation");
}

VELMORA_VIEWS(registerRankViews);

}  // namespace velmora
