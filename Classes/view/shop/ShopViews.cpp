#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/shop/bag/BagPanel.h"
#include "Classes/view/shop/bag/ItemSellPanel.h"
#include "Classes/view/shop/gacha/GachaPanel.h"
#include "Classes/view/shop/pay/PayPanel.h"
#include "Classes/view/shop/store/ExchangePanel.h"
#include "Classes/view/shop/store/ShopPanel.h"
#include "Classes/view/shop/store/ShopQuickSell.h"

namespace velmora {

void registerShopViews(ViewMgr& views) {
  views.add<BagPanel>(PanelType::Bag, "Bag");
  views.add<ItemSellPanel>(PanelType::ItemSell, "ItemSell");
  views.add<GachaPanel>(PanelType::Gacha, "Gacha");
  views.add<ShopPanel>(PanelType::Shop, "Shop");
  views.add<ShopQuickSell>(PanelType::ShopQuickSell, "ShopQuickSell");
  views.add<ExchangePanel>(PanelType::Exchange, "Exchange");
  views.add<PayPanel>(PanelType::Pay, "Pay",
                      [](const Value& argument) { return PayPanel::create(PayPanel::layerOf(argument)); });
}

VELMORA_VIEWS(registerShopViews);

}  // namespace velmora
