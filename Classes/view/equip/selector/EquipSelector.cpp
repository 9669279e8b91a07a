/*
 * Lists treasures that fit a purpose in a popup and returns the pick through a callback.
 * `ShowSelector` shows the popup, then `load` fills the list that the grid bound in `init` reads.
 * `pick` and `close` both hide first and call back afterwards, `close` with null.
 */
#include "Classes/view/equip/selector/EquipSelector.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/selector/EquipSelectorItem.h"
#include "lumo/lxml/WidgetReader.h"

namespace velmora {

void EquipSelector::ShowSelector(Type type, ItemTypeEnum itemType, int quality, const Excluded& excluded,
                                 const Callback& callback) {
  EquipSelector* selector = create();
  if (!selector) return;
  ViewMgr::getInstance()->showPanel(selector);
  selector->load(type, itemType, quality, excluded, callback);
}

bool EquipSelector::init() {
  if (!initPopup("equipment/equipment_selector.xml", {.closeOutside = true})) return false;
  setAnchorPoint({0.5f, 0.5f});
  onClick("btnClose", [this] { close(); });
  grid_ = GridBinder(*this, "gv");
  // The cells read `items_` afresh through these functions, so the list must be filled before the
  // grid loads.
  grid_.cells<EquipSelectorItem>([this] { return items_.size(); },
                                 [this](EquipSelectorItem& cell, unsigned i) { cell.load(type_, *items_.at(i)); });
  // A long press picks as a click does.
  grid_.onClick([this](unsigned i) { pick(i); }).onLongPress([this](unsigned i) { pick(i); });
  return true;
}

// `quality` matters to CombineMaterials alone. A type other than the two handled here gives an
// empty list and a blank title.
void EquipSelector::load(Type type, ItemTypeEnum /*itemType*/, int quality, const Excluded& excluded,
                         const Callback& callback) {
  type_ = type;
  items_.clear();
  if (type == Type::UpgradeMaterials) {
    items_ = treasures().selectTreasureUpgradeMaterials(excluded);
    setText("title", forge::text("tresaure", "title_upgrade"));
  } else if (type == Type::CombineMaterials) {
    items_ = treasures().selectTreasureCombineMaterials(static_cast<uint32_t>(quality), excluded);
    setText("title", forge::text("tresaure", "title_comnbine"));
  } else {
    setText("title", "");
  }
  grid_.load();
  callback_ = callback;
}

void EquipSelector::pick(unsigned index) {
  // A second tap while the popup is hiding must not call back again.
  if (isHiding()) return;
  // Held here: the callback may change the bag, and hiding may let the selector go.
  Handle<BaseItemVO> item(index < items_.size() ? items_.at(index) : nullptr);
  Callback callback = callback_;
  hide();
  if (callback) callback(item.get());
}

void EquipSelector::close() {
  if (isHiding()) return;
  Callback callback = callback_;
  hide();
  if (callback) callback(nullptr);
}

}  // namespace velmora
