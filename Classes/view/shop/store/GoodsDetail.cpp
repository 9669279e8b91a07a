/*
 * Shows one article with its price and sends the purchase. Opening looks the article up in the
 * arena's table or the common shop table, then its item, and keeps price, currency, row and shelf
 * for the buy button. An arena purchase is judged by the shop model, any other by a check of the
 * player's funds.
 */
#include "Classes/view/shop/store/GoodsDetail.h"

#include "Classes/comm/requests/Arena.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/Funds.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/shop/store/ShopCurrency.h"
#include "lumo/lxml/WidgetReader.h"

namespace velmora {

bool GoodsDetail::open(ShopType shop, int articleId, uint32_t shelf) {
  // Each false here means that the popup cannot be shown: its layout, the article's row or the
  // item's row is missing.
  if (!initPopup("shop/goodsDetail.xml", {.closeOutside = true})) return false;
  setAnchorPoint({0.5f, 0.5f});

  shop_ = shop;
  articleId_ = articleId;
  shelf_ = shelf;
  int itemId = 0;
  if (shop == ShopType::Arena) {
    const auto* article = cfgRow<StoreArenastoreCfg>(articleId);
    if (!article) return false;
    itemId = article->getItem_id();
    price_ = article->getPrice();
    currency_ = article->getCoin();
  } else {
    const auto* article = cfgRow<StoreCfg>(articleId);
    if (!article) return false;
    itemId = article->getItem_id();
    price_ = article->getPrice();
    currency_ = article->getCoin();
  }
  const auto* item = cfgRow<ItemCfg>(itemId);
  if (!item) return false;

  // A copy, because replaceDesc edits the text in place and the table's own must stay as it is.
  std::string description = item->getDesc();
  ItemInfo::replaceDesc(description, itemId);
  if (auto* icon = find<ItemIcon>("item_icon")) {
    icon->setTouchEnabled(false);
    icon->setCid(itemId);
  }
  if (auto* name = find<ItemLabel>("item_name")) name->setCid(itemId);
  if (auto* text = find<RichLabel>("item_desc")) text->setText(description);
  // How many the player already has, not how many the article holds.
  setText("item_num", bag().getItemNum(itemId));
  setImage("img_cost_type", getCostType(currency_));
  setText("label_cost_price", price_);
  onClick("btn_buy", [this] { buy(); });
  return true;
}

void GoodsDetail::buy() {
  if (shop_ == ShopType::Arena) {
    // The arena buys by the article's row id, whereas the other shops below buy by shop and shelf.
    // Accepted or refused, the popup closes; on a refusal the model's tip says why.
    if (shops().doBuyGoods(articleId_)) {
      requests::buyArenaArticle(static_cast<uint32_t>(articleId_));
    } else {
      ToastView::Toast(shops().getCommonTips());
    }
    return hide();
  }
  // The shortage dialog leaves the popup open, to buy once the coins are there.
  if (!checkFunds(static_cast<PropertyTypeEnum>(currency_), price_)) return;
  requests::buyArticle(static_cast<uint32_t>(shop_), shelf_);
  hide();
}

}  // namespace velmora
