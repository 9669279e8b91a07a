#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/entry/home/AccountUpgradePanel.h"
#include "Classes/view/entry/home/HomeScene.h"

namespace velmora {

void registerHomeViews(ViewMgr& views) {
  views.add<HomeScene>(SceneType::Home, "Home");
  // By type, the level-up notice's list {old level, new level}; without one, the level 2.
  views.add<AccountUpgradePanel>(PanelType::AccountUpgrade, "AccountUpgrade", [](const Value& levels) {
    const bool listed = levels.getType() == Value::Type::Vector && !levels.asValueVector().empty();
    return AccountUpgradePanel::create(listed ? levels.asValueVector().back().asInt() : 2);
  });
}

VELMORA_VIEWS(registerHomeViews);

}  // namespace velmora
