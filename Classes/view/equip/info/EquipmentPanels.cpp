/*
 * Wraps the item card and the candidate list in popups, alone or side by side. In the list popup a
 * touch dresses the item at once; in the replace popup it only loads the item into the card, whose
 * button then sends the request. The callbacks of card and list decide when a popup closes.
 */
#include "Classes/view/equip/info/EquipmentPanels.h"

#include "Classes/comm/requests/Item.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/view/equip/info/EquipmentInfo.h"
#include "Classes/view/equip/info/EquipmentList.h"
#include "lumo/widget/Box.h"

namespace velmora {
namespace {

constexpr Size kReplaceSize{722, 548};
constexpr float kGap = 10;

}  // namespace

bool EquipmentInfoPanel::init(uint64_t entityId) {
  const DressItemVO* item = bag().getDressItem(entityId);
  if (!item) return false;
  EquipmentInfo* card = EquipmentInfo::create();
  if (!card) return false;
  card->ignoreAnchorPointForPosition(true);
  card->load(item);
  card->setCallFunc([this](const std::string& id) { hideFunc(id); });
  // The card is created and loaded before the base init, because the panel takes its size from the
  // card.
  if (!RightClosePanel::init(card->getContentSize())) return false;
  getContentBox()->addChild(card);
  return true;
}

void EquipmentInfoPanel::hideFunc(const std::string& buttonId) {
  // The replace popup takes this one's place at once.
  if (buttonId == "btn_show_replace") return onHideComplete();
  hide();
}

bool EquipmentListPanel::init(uint32_t heroId, uint32_t place) {
  heroId_ = static_cast<int>(heroId);
  place_ = static_cast<int>(place);
  EquipmentList* list = EquipmentList::create();
  if (!list) return false;
  list->load(static_cast<uint32_t>(heroId_), static_cast<uint32_t>(place_));
  list->ignoreAnchorPointForPosition(true);
  list->setCallFunc([this](DressItemVO* item) { clickCallFunc(item); });
  if (!RightClosePanel::init(list->getContentSize())) return false;
  getContentBox()->addChild(list);
  return true;
}

void EquipmentListPanel::clickCallFunc(DressItemVO* item) {
  // While the popup is closing, its list can still be touched; without this check a second touch
  // would send another dress request.
  if (!item || isHiding()) return;
  requests::dress(item->getEntityID(), static_cast<uint32_t>(heroId_));
  hide();
}

bool EquipReplacePanel::init(uint32_t heroId, uint64_t entityId, uint32_t place) {
  heroId_ = static_cast<int>(heroId);
  entityId_ = entityId;
  const DressItemVO* shown = bag().getDressItem(entityId_);
  // The size is fixed here, so the base init can run before the card and list are made.
  if (!shown || !RightClosePanel::init(kReplaceSize)) return false;

  card_ = EquipmentInfo::create();
  list_ = EquipmentList::create();
  if (!card_ || !list_) return false;
  card_->load(shown, static_cast<uint32_t>(heroId_));
  card_->setAnchorPoint({0.5f, 0.5f});
  const Size cardSize = card_->getContentSize();
  card_->setPosition({cardSize.width * 0.5f, cardSize.height * 0.5f});
  // In this popup the card has one button, and a refused replace does not reach the callback, so
  // the popup closes only after a request.
  card_->setCallFunc([this](const std::string&) { hide(); });
  getContentBox()->addChild(card_);

  list_->load(static_cast<uint32_t>(heroId_), static_cast<uint32_t>(place));
  list_->ignoreAnchorPointForPosition(false);
  list_->setAnchorPoint({0.5f, 0.5f});
  const Size listSize = list_->getContentSize();
  // Both parts are placed by their centres, so half of each width is added. With a card 350 wide
  // and a list 360 wide, the list's centre is at 350 + 10 + 180 = 540 and its left edge at 360.
  list_->setPosition({cardSize.width + kGap + listSize.width * 0.5f, listSize.height * 0.5f});
  list_->setCallFunc([this](DressItemVO* item) { handlerItem(item); });
  getContentBox()->addChild(list_);
  return true;
}

void EquipReplacePanel::handlerItem(DressItemVO* item) {
  // The popup's hero is passed each time, not the wearer of the touched item, who may be someone
  // else.
  if (item && card_) card_->load(item, static_cast<uint32_t>(heroId_));
}

}  // namespace velmora
