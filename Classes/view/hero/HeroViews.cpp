#include "Classes/app/ViewMgr.h"
#include "Classes/view/hero/exp/ItemUseToHero.h"
#include "Classes/view/hero/formation/FormationPanel.h"
#include "Classes/view/hero/soul/SoulPanel.h"

namespace velmora {

void registerHeroViews(ViewMgr& views) {
  views.add<FormationPanel>(PanelType::Formation);
  views.add<SoulPanel>(PanelType::Soul);
  views.add<ItemUseToHero>(PanelType::ItemUseToHero);
}

}  // namespace velmora
