/*
 * Tells the view manager how to build the tower panel, the story and the training panel, and gives
 * an example opening for the last two. Only the training panel takes a value, its floor. Both
 * examples read the current floor from the model when they are asked, not at registration.
 */
#include <algorithm>

#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/vo/pvp/TowerVO.h"
#include "Classes/view/common/OpeningValue.h"
#include "Classes/view/tower/TowerHostPanel.h"
#include "Classes/view/tower/TowerPanel.h"
#include "Classes/view/tower/TowerStoryUI.h"

namespace velmora {

void registerTowerViews(ViewMgr& views) {
  views.add<TowerPanel>(PanelType::Tower, "Tower");
  views.add<TowerStoryUI>(PanelType::TowerStory, "TowerStory");
  views.add<TowerHostPanel>(PanelType::TowerHost, "TowerHost", [](const Value& floor) {
    // A negative value is raised to 0 before the cast; -1 would otherwise become 4294967295.
    return TowerHostPanel::create(static_cast<unsigned>(std::max(0, opening::intOf(floor))));
  });
  // The tower tells its floor when it opens; the tools open the floor's story and its training on it.
  const auto floor = [] { return tower().getTowerVO() ? tower().getTowerVO()->getFloor() : 0; };
  views.addExample(PanelType::TowerStory, {[floor]() -> std::optional<Value> {
                                             // Floor 0, which also stands for a missing state,
                                             // gives no example. The empty Value below is still
                                             // one, since the story reads its floor from the
                                             // model.
                                             if (floor() == 0) return std::nullopt;
                                             return Value();
                                           },
                                           PanelType::Tower});
  views.addExample(PanelType::TowerHost, {[floor]() -> std::optional<Value> {
                                            if (floor() == 0) return std::nullopt;
                                            return Value(static_cast<int>(floor()));
                                          },
                                          PanelType::Tower});
}

VELMORA_VIEWS(registerTowerViews);

}  // namespace velmora
