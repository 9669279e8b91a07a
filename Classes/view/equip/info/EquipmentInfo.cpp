/*
 * Puts the actions for a worn or wearable item on the bag card. load stores the item's entity id,
 * and later steps look the item up by it, so a vanished item ends them early. showBottom builds
 * the buttons with fixed ids, handlerBtn picks the action by that id, and the owner's callback is
 * told last.
 */
#include "Classes/view/equip/info/EquipmentInfo.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/model/dataInfo/item/DressInfo.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/ArrowMove.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/common/ForgeValues.h"
#include "Classes/view/equip/info/EquipmentPanels.h"
#include "Classes/view/equip/panel/EquipPanel.h"

namespace velmora {
namespace {

constexpr char kForge[] = "btn_operator";
constexpr char kShowReplace[] = "btn_show_replace";
constexpr char kDemount[] = "btn_demount";
constexpr char kReplace[] = "btn_replace";

// The forge button can also show while the feature is still locked, if the feature is marked to be
// shown then.
bool forgeShows() {
  return features().getViewFuncIsOpen(ViewFunc::EquipEnhance) ||
         features().isViewFuncNeedShowWhenNotOpen(ViewFunc::EquipEnhance);
}

}  // namespace

bool EquipmentInfo::init() {
  if (!BagItemInfo::init()) return false;
  // Positions then refer to the anchor point, which the replace popup relies on to centre the
  // card; a popup that places it by its corner switches this back.
  ignoreAnchorPointForPosition(false);
  return true;
}

DressItemVO* EquipmentInfo::getDressItem() const { return dressId_ ? bag().getDressItem(dressId_) : nullptr; }

void EquipmentInfo::setDressItem(const DressItemVO* item) { dressId_ = item ? item->getEntityID() : 0; }

void EquipmentInfo::load(const DressItemVO* item) {
  if (!item) return;
  // The id and hero are stored before the base load, because showBottom works from them and not
  // from the item passed in.
  setDressItem(item);
  if (item->getHeroID() != 0) heroId_ = item->getHeroID();
  BagItemInfo::load(item, TopType::LevelAndPower, CenterType::Properties, BottomType::Equipped);
}

void EquipmentInfo::load(const DressItemVO* item, uint32_t heroId) {
  if (!item) return;
  setDressItem(item);
  if (item->getHeroID() != 0) heroId_ = heroId;
  BagItemInfo::load(item, TopType::LevelAndPower, CenterType::Properties, BottomType::Replace);
}

// Each kind of item is tied to its own feature: a treasure is not held back by a locked equipment
// enhancement, nor the reverse. Other kinds, unknown ids and locked features give false.
bool EquipmentInfo::isUpgrade(uint64_t entityId) {
  const BaseItemVO* item = bag().getItemForEntityID(entityId);
  if (!item) return false;
  if (item->getTypeEnum() == ItemTypeEnum::Equipment && features().getViewFuncIsOpen(ViewFunc::EquipEnhance)) {
    return equipRules().isUpgrade(entityId);
  }
  if (item->getTypeEnum() == ItemTypeEnum::Treasure && features().getViewFuncIsOpen(ViewFunc::TreasureUpgrade)) {
    return treasures().isUpgrade(entityId);
  }
  return false;
}

void EquipmentInfo::showBottom() {
  const DressItemVO* item = getDressItem();
  auto* buttons = find("operate_bottom");
  if (!item || !buttons) return;
  // The card can be loaded again with another item, so the old buttons must go first or they would
  // pile up.
  buttons->removeAllWidget();
  if (getBottomType() == BottomType::Replace) {
    createButton("showReplace", kReplace);
    return;
  }
  ArtFontBtn* forge = createButton("operator", kForge);
  ArtFontBtn* replace = createButton("showReplace", kShowReplace);
  createButton("demount", kDemount);
  if (forge && isUpgrade(dressId_)) addMarker(forge, "equip/arrow_green.png");
  if (replace && dressRules().isTop(heroId_, item->getDressPlace())) addMarker(replace, "equip/arrow_blue.png");
  // The button is hidden rather than left out; its arrow is a child and disappears with it.
  if (forge) forge->setVisible(forgeShows());
  setShown("price_hbox", false);
}

ArtFontBtn* EquipmentInfo::createButton(const std::string& captionKey, const std::string& id) {
  return addActionButton(forge::text("dress", captionKey), id);
}

void EquipmentInfo::addMarker(ArtFontBtn* button, const std::string& picture) {
  ArrowMove* marker = ArrowMove::create();
  marker->setSource(picture);
  marker->setDistance(4);
  marker->setDuration(0.4f);
  const Size size = button->getContentSize();
  // The picture is set before this, since the position needs the marker's height. On a button of
  // 120 by 50, a marker 20 high goes to (115, 45), near the top right corner.
  marker->setPosition({size.width - 5, size.height - marker->getContentSize().height * 0.5f + 5});
  button->addChild(marker);
}

// The action runs before the callback, because the callback may close the popup that holds this
// card. A refused replace returns early, so the owner hears nothing and the popup stays open.
void EquipmentInfo::handlerBtn(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click || !button || !getDressItem()) return;
  const std::string id = button->getId();
  if (id == kForge) {
    operatorFunc();
  } else if (id == kShowReplace) {
    showReplaceFunc();
  } else if (id == kReplace) {
    if (!replaceFunc()) return;
  } else if (id == kDemount) {
    deMountFunc();
  }
  if (callback_) callback_(id);
}

void EquipmentInfo::operatorFunc() const {
  ViewMgr::getInstance()->open<EquipPanel>(EquipPanel::Subject{.heroId = heroId_, .entityId = dressId_});
}

void EquipmentInfo::showReplaceFunc() const {
  const DressItemVO* item = getDressItem();
  ViewMgr::getInstance()->open<EquipReplacePanel>(heroId_, dressId_, item ? item->getDressPlace() : 0u);
}

// Dressing the hero who already wears the item would change nothing, so it is refused with a
// toast. True means that the request was made, not that it was answered.
bool EquipmentInfo::replaceFunc() const {
  const DressItemVO* item = getDressItem();
  if (!item || heroId_ == item->getHeroID()) {
    ToastView::Toast(forge::text("label", "equipIsSelf"));
    return false;
  }
  requests::dress(dressId_, heroId_);
  return true;
}

void EquipmentInfo::deMountFunc() const { requests::undress(dressId_); }

}  // namespace velmora
