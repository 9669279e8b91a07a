#include "Classes/app/ViewMgr.h"
#include "Classes/view/shop/gacha/GachaPanel.h"

namespace velmora {

void registerShopViews(ViewMgr& views) { views.add<GachaPanel>(PanelType::Gacha); }

}  // namespace velmora
