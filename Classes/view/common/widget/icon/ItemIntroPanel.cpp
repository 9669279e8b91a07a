/*
 * Fills one popup layout from a row of the property table or the item table. `init` loads the
 * layout, then `showProperty` or `showItem` finds the row, makes the matching icon and name label
 * and hands them to `showResource`, which puts them into the layout. A missing row makes `init`
 * fail, so `create` gives null and `open` shows nothing.
 */
#include "Classes/view/common/widget/icon/ItemIntroPanel.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/common/widget/label/PropLabel.h"

namespace velmora {

void ItemIntroPanel::open(CommonResourceType type, uint32_t id) {
  if (ItemIntroPanel* panel = create(type, id)) ViewMgr::getInstance()->showPanel(panel);
}

bool ItemIntroPanel::init(CommonResourceType type, uint32_t id) {
  // Comes first, because the methods below look up their nodes in the loaded layout.
  if (!initPopup("itemIntro.xml", {.maskOpacity = 0})) return false;
  switch (type) {
    case CommonResourceType::Property: return showProperty(id);
    case CommonResourceType::Item: return showItem(id);
    // Other types still open the popup, with the layout's contents as they are.
    default: return true;
  }
}

bool ItemIntroPanel::showProperty(uint32_t id) {
  const PropertyCfg* property = cfgRow<PropertyCfg>(static_cast<int>(id));
  if (!property) return false;

  // The id is both the key of the table row and the value of the enum.
  const auto type = static_cast<PropertyTypeEnum>(id);
  PropIcon* icon = PropIcon::create(IconSize::Medium);
  icon->setPropType(type);
  showResource(icon, PropLabel::create(type), property->getDescription());
  // The count row is filled only for items.
  setShown("hbox_count", false);
  return true;
}

bool ItemIntroPanel::showItem(uint32_t cid) {
  const ItemCfg* item = cfgRow<ItemCfg>(static_cast<int>(cid));
  if (!item) return false;

  ItemIcon* icon = ItemIcon::create();
  icon->setCid(static_cast<int>(cid));
  icon->setSize(IconSize::Medium);
  std::string description = item->getDesc();
  ItemInfo::replaceDesc(description, cid);
  showResource(icon, ItemLabel::create(cid), description);
  setText("text_owned", Lang::get("view", "item", "label", "owned"));
  setText("item_count", bag().getItemNum(cid));
  return true;
}

void ItemIntroPanel::showResource(lumo::Widget* icon, lumo::Label* name, const std::string& description) {
  // Keeps the icon from taking the tap that is meant to close the panel.
  icon->setTouchEnabled(false);
  icon->setPercentPosition(50, 50);
  name->setFontName("yuanti");
  name->setFontSize(20);
  name->setLeft(100);
  name->setTop(10);
  // A layout without this box gets the description only.
  if (auto* box = find<lumo::Widget>("box_item")) {
    box->addWidget(icon);
    box->addWidget(name);
  }
  setText("item_intro", description);
}

}  // namespace velmora
