/*
 * Fills a popup from the shop model's quick-sell list, one cell for each entry, and shows the
 * total price. The sell button sends the whole list as a single request, and the popup stays open
 * until the reply, which floats up the price and closes it. The handler for a refusal leaves it
 * open.
 */
#include "Classes/view/shop/store/ShopQuickSell.h"

#include "Classes/comm/CommArg.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "lumo/widget/ListView.h"

namespace velmora {
namespace {

/// With fewer entries than this the list narrows, a quarter of its width for each.
constexpr size_t kFullRow = 4;

}  // namespace

bool ShopQuickSell::init() {
  if (!initPopup("shop/quickSell.xml")) return false;

  const auto& items = shops().getQuickSellList();
  auto* list = find<lumo::ListView>("list_view");
  // Two entries out of four give 2 * 100 / 4 = 50 percent. An empty list is left out, since it
  // would give a width of 0.
  if (list && !items.empty() && items.size() < kFullRow) {
    list->setPercentWidth(static_cast<float>(items.size()) * 100.0f / kFullRow);
  }
  for (const auto& item : items) {
    Layout cell("shop/quickSellCell.xml");
    // Without the list or a cell layout the loop ends, but init still succeeds and the price and
    // button are set up.
    if (!list || !cell.getRoot()) break;
    if (auto* icon = cell.find<ItemIcon>("item_icon")) {
      icon->setShowDetail(true);
      icon->setNumSwitch(true);
      icon->setCid(static_cast<int>(item->getCid()));
      icon->setTipsType(TipsType::Floating);
      icon->setNum(static_cast<int>(item->getCount()));
    }
    if (auto* name = cell.find<ItemLabel>("item_name")) name->setCid(item->getCid());
    list->addWidget(cell.getRoot());
  }
  setText("text_coin", shops().getQuickSellTotalPrice());
  onClick("btn_sell", [this] { sendRequestSell(); });
  onReply(eMessageItem_Sell_C, [this](CommData&) {
    // The amount that the player was shown, not the reply's.
    BubbleView::bubble(BubbleInfo::Type::Property, static_cast<uint32_t>(PropertyTypeEnum::GameCoin),
                       shops().getQuickSellTotalPrice());
    hide();
  });
  onRefusal(eMessageItem_Sell_C, [](CommData&) {});  // the shop beneath shows it
  return true;
}

void ShopQuickSell::sendRequestSell() {
  SellList sale;
  for (const auto& item : shops().getQuickSellList()) sale.emplace_back(item->getEntityID(), item->getCount());
  // An empty list sends nothing, so no reply comes to close the popup.
  if (sale.empty()) return;
  requests::sell(sale);
}

}  // namespace velmora
