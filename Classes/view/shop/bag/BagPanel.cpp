/*
 * Joins the tabs, the grid of stacks and the card of the tapped item, and keeps them in step with
 * the server. A tab reloads the grid, and a tap comes back from the grid as an entity id, which is
 * looked up again before the card shows it. Replies about the bag refresh the card and the grid,
 * and gains then float up from the change lists that the bag keeps.
 */
#include "Classes/view/shop/bag/BagPanel.h"

#include "Classes/app/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/shop/bag/BagItemInfo.h"
#include "Classes/view/shop/bag/BagItemList.h"
#include "engine/core/Services.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

std::vector<std::string> tabTitles() {
  std::vector<std::string> titles;
  lumo::StringUtil::split(Lang::get("view", "bag", "new_label", "menu"), ",", &titles);
  return titles;
}

}  // namespace

bool BagPanel::init() {
  if (!initFramedBody(Lang::get("view", "title", "label", "bag"), body_, "bag/bag.xml")) return false;
  auto* strip = body_.find<TabMenuGroup>("tabMenuGroup");
  auto* listBox = body_.find("box_item_list");
  // The card's box is checked here because `handlerItemClick` adds the card to it without a test.
  if (!strip || !listBox || !body_.find("box_item_info")) return false;

  tabs_ = TabHost(strip);
  tabs_.titles(tabTitles()).onSelect([this](int tab) { handlerTabMenuChanged(tab); }).light(0);

  list_ = BagItemList::create();
  if (!list_) return false;
  list_->ignoreAnchorPointForPosition(true);
  list_->setCallFunc([this](uint64_t entityId) { handlerItemClick(entityId); });
  listBox->addChild(list_);

  onReply(eMessageItem_BagChangeList_S, [this](CommData&) {
    onBagChanged();
    bubbleGains();
  });
  // A full bag holds new objects, and leaves the change lists of the last change: nothing floats up.
  onReply(eMessageItem_DetailInfos_S, [this](CommData&) { onBagChanged(); });
  onReply(eMessageRole_PropChange_S, [this](CommData&) { bubbleProperties(); });
  // The popups that use and sell close as they ask.
  onRefusal(eMessageItem_UseProp_C);
  onRefusal(eMessageItem_Sell_C);
  return true;
}

// The tab's index is cast straight to the enum, so the comma-separated titles must keep its order,
// from 0 for All to 5 for Material.
void BagPanel::handlerTabMenuChanged(int tab) { list_->load(static_cast<BagMenuTypeEnum>(tab), false); }

void BagPanel::handlerItemClick(uint64_t entityId) {
  const BaseItemVO* item = bag().getItemForEntityID(entityId);
  // The id may outlive its item; the card then stays as it was.
  if (!item) return;
  if (!card_) {
    // One card is made and reused for later taps, and the prompt "text_choose" goes away for good
    // with the first.
    card_ = BagItemInfo::create();
    if (!card_) return;
    body_.find("box_item_info")->addChild(card_);
    body_.setShown("text_choose", false);
  }
  const bool piece = isWearable(item->getTypeEnum());
  card_->load(item, piece ? BagItemInfo::TopType::LevelAndPower : BagItemInfo::TopType::Count,
              piece ? BagItemInfo::CenterType::Properties : BagItemInfo::CenterType::Description,
              BagItemInfo::BottomType::Bag);
}

void BagPanel::onBagChanged() {
  if (card_) card_->updateItem();
  // The stacks may have moved, so the whole grid is redrawn where it stands.
  list_->load(true);
}

void BagPanel::bubbleGains() const {
  for (const Handle<ItemChangeVO>& gain : bag().increaseList) {
    // A gain whose item has already left the bag is skipped, since the bubble needs its cid.
    if (const BaseItemVO* item = bag().getItemForEntityID(gain->getEntityID())) {
      BubbleView::bubble(BubbleInfo::Type::Item, item->getCid(), static_cast<int>(gain->getCount()));
    }
  }
}

void BagPanel::bubbleProperties() const {
  for (const Handle<ItemChangeVO>& change : bag().roleChangeList) {
    // In this list the entity id field carries the property's type.
    const auto property = static_cast<PropertyTypeEnum>(change->getEntityID());
    const auto amount = static_cast<int32_t>(change->getCount());  // a loss is stored wrapped
    // A loss of 5, stored in 32 bits as 4294967291, reads back as -5 and is dropped here with the
    // zeros. Honor does not float up from here, whatever its amount.
    if (property == PropertyTypeEnum::Honor || amount <= 0) continue;
    BubbleView::bubble(BubbleInfo::Type::Property, static_cast<uint32_t>(property), amount);
  }
}

}  // namespace velmora
