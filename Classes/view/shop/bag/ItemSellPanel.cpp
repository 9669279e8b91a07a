/*
 * Lets the player pick how many of one item to sell and sends the request. The item is read once
 * on opening; the buttons then change the count through `setCount`, which keeps it in range and
 * redraws the total.
 */
#include "Classes/view/shop/bag/ItemSellPanel.h"

#include "Classes/app/util/Format.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"

namespace velmora {

bool ItemSellPanel::init(uint64_t entityId) {
  const BaseItemVO* item = bag().getItemForEntityID(entityId);
  // Refusing an empty item keeps `maximum_` at 1 or more, which the clamp in `setCount` relies on.
  if (!item || item->getCount() == 0 || !initFramed("bag/item_sell.xml")) return false;

  entityId_ = item->getEntityID();
  maximum_ = item->getCount();
  // A negative price becomes 0; cast as it is, it would wrap to a huge one.
  price_ = static_cast<uint32_t>(std::max(bag().getItemSellPrice(entityId_), 0));
  if (auto* icon = find<ItemIcon>("item_icon")) icon->setCid(static_cast<int>(item->getCid()));
  if (auto* name = find<ItemLabel>("item_label")) name->setCid(item->getCid());
  setText("has_num", maximum_);
  setText("label_price", price_);

  onClick("btn_sub", [this] { setCount(count_ < 2 ? 1 : count_ - 1); });
  onClick("btn_add", [this] { setCount(count_ + 1); });
  onClick("btn_max", [this] { setCount(maximum_); });
  onClick("btn_sell", [this] { sell(); });
  updateInfo();
  return true;
}

void ItemSellPanel::setCount(uint32_t count) {
  count_ = std::clamp(count, 1u, maximum_);
  updateInfo();
}

void ItemSellPanel::updateInfo() {
  // Widened before multiplying: 100000 pieces at 50000 make 5000000000, too much for 32 bits.
  setText("label_total_price", uint64_t{count_} * price_);
  setText("num_text", formatText("%d/%d", count_, maximum_));
}

void ItemSellPanel::sell() {
  requests::sell(SellList{{entityId_, count_}});
  hide();
}

}  // namespace velmora
