/*
 * Registers the bag, sale, gacha, shop, exchange and pay panels with the view manager. Where a
 * panel depends on what it is opened for, its factory reads that from the opening value: an entity
 * id for the sale, a shop type for the shop, a layer for the payment. The sale also has an example
 * value, which is looked up in the bag when it is asked for and not at registration.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/OpeningValue.h"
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
  views.add<ItemSellPanel>(PanelType::ItemSell, "ItemSell",
                           [](const Value& entityId) { return ItemSellPanel::create(opening::idOf(entityId)); });
  // The tools sell from the bag's first stack that sells.
  views.addExample(PanelType::ItemSell, {[]() -> std::optional<Value> {
                     for (const auto& [entityId, item] : bag().getDict()) {
                       // A stack qualifies only with items left in it and a price above 0.
                       if (item->getCount() > 0 && bag().getItemSellPrice(entityId) > 0) {
                         return Value(std::to_string(entityId));
                       }
                     }
                     // A bag with nothing to sell gives no example at all.
                     return std::nullopt;
                   }});
  views.add<GachaPanel>(PanelType::Gacha, "Gacha");
  views.add<ShopPanel>(PanelType::Shop, "Shop", [](const Value& type) {
    return ShopPanel::create(static_cast<ShopType>(opening::intOf(type, static_cast<int>(ShopType::General))));
  });
  views.add<ShopQuickSell>(PanelType::ShopQuickSell, "ShopQuickSell");
  views.add<ExchangePanel>(PanelType::Exchange, "Exchange");
  views.add<PayPanel>(PanelType::Pay, "Pay",
                      [](const Value& argument) { return PayPanel::create(PayPanel::layerOf(argument)); });
}

VELMORA_VIEWS(registerShopViews);

}  // namespace velmora
