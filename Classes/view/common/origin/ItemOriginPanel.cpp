/*
 * Fills the popup with the item's icon, name and owned count, then either embeds the list of its
 * sources or shows the notice that there are none. The item's row is looked up before the layout
 * is loaded, so an unknown id fails early.
 */
#include "Classes/view/common/origin/ItemOriginPanel.h"

#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/origin/ItemOriginGridView.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"

namespace velmora {

bool ItemOriginPanel::init(const Value& itemId) {
  const int cid = itemId.asInt();
  const ItemCfg* item = cfgRow<ItemCfg>(cid);
  if (!item || !initPopup("itemorigin/itemOrigin.xml", {.closeOutside = true})) return false;

  if (auto* icon = find<ItemIcon>("item_icon")) {
    icon->setCid(cid);
    icon->setTouchEnabled(false);
  }
  if (auto* name = find<ItemLabel>("item_name")) name->setCid(static_cast<uint32_t>(cid));
  setText("text_owned", Lang::get("view", "item", "label", "owned"));
  setText("text_num", bag().getItemNum(static_cast<uint32_t>(cid)));

  const bool hasSources = !item->getSource_id().empty();
  setShown("none_origin", !hasSources);
  // The box is looked for only when there are sources. The list looks up the same id, whose row
  // was already found above.
  if (lumo::Widget* box = hasSources ? find("box_origin") : nullptr) {
    ItemOriginGridView* list = ItemOriginGridView::create(cid);
    box->addWidget(list);
    list->setLeft(0);
    list->setBottom(0);
  }
  return true;
}

}  // namespace velmora
