#include "Classes/view/ViewRegistry.h"

// Each view folder names its own screens in one small function, in a source of its own:
//
//     void registerShopViews(ViewMgr& views) {
//       views.add<BagPanel>(PanelType::Bag, "Bag");
//     }
//
// A line below declares such a function and calls it.
#define VELMORA_VIEWS_OF(registration) \
  void registration(ViewMgr&);         \
  registration(views)

namespace velmora {

void registerAllViews(ViewMgr& views) {
  VELMORA_VIEWS_OF(registerCoreViews);
  VELMORA_VIEWS_OF(registerCommonViews);
  VELMORA_VIEWS_OF(registerStoryViews);
  VELMORA_VIEWS_OF(registerMinigameViews);
  VELMORA_VIEWS_OF(registerShopViews);
  VELMORA_VIEWS_OF(registerEquipViews);
  VELMORA_VIEWS_OF(registerForgingViews);
  VELMORA_VIEWS_OF(registerHeroViews);
  VELMORA_VIEWS_OF(registerRankViews);
  VELMORA_VIEWS_OF(registerHomeViews);
  VELMORA_VIEWS_OF(registerSocialViews);
  VELMORA_VIEWS_OF(registerMailViews);
  VELMORA_VIEWS_OF(registerMinigameViews);
  VELMORA_VIEWS_OF(registerBattleViews);
  VELMORA_VIEWS_OF(registerLoginViews);
  VELMORA_VIEWS_OF(registerTutorialBattle);
  VELMORA_VIEWS_OF(registerTaskViews);
  VELMORA_VIEWS_OF(registerFriendsViews);
  VELMORA_VIEWS_OF(registerSignInViews);
}

}  // namespace velmora
