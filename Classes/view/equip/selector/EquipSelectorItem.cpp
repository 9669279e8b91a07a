/*
 * Fills one row of the material list from a bag item. The load method sets name and icon for
 * either selector type, then shows a level for combining or refining points for upgrading. Focus
 * and blur tint the background grey and back to white.
 */
#include "Classes/view/equip/selector/EquipSelectorItem.h"

#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"

namespace velmora {

bool EquipSelectorItem::init() { return initWithLxml("equipment/equipment_selector_item.xml"); }

void EquipSelectorItem::load(EquipSelector::Type type, const BaseItemVO& item) {
  if (auto* name = find<ItemLabel>("labelName")) name->setData(&item);
  auto* icon = find<ItemIcon>("icon");
  if (icon) {
    icon->setCid(static_cast<int>(item.getCid()));
    icon->setQuality(static_cast<int>(item.getQuality()));
    icon->setNum(static_cast<int>(item.getCount()));
  }
  // Null for an item that is not a DressItemVO; such an item reads level 0 when combining and has
  // no level on its icon when upgrading.
  const auto* wearable = dynamic_cast<const DressItemVO*>(&item);
  if (type == EquipSelector::Type::CombineMaterials) {
    setText("labelDesc", forge::text("tresaure", "upgrade_level"));
    setText("labelLevel", wearable ? wearable->getLevel() : 0u);
    // The level stands in labelLevel here, so the icon does not repeat it.
    if (icon) icon->setShowLevel(false);
  } else if (type == EquipSelector::Type::UpgradeMaterials) {
    setText("labelDesc", forge::text("tresaure", "upgrade_point"));
    setText("labelLevel", TreasureInfo::getItemPoint(item));
    if (icon && wearable) {
      icon->setLevel(wearable->getLevel());
      icon->setShowLevel(true);
    } else if (icon) {
      icon->setShowLevel(false);
    }
  }
}

void EquipSelectorItem::onFocus() {
  if (auto* bg = find("bg")) bg->setColor(engine::Color::kGray);
}

void EquipSelectorItem::onBlur() {
  if (auto* bg = find("bg")) bg->setColor(engine::Color::kWhite);
}

}  // namespace velmora
