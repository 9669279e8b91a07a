/*
 * Fills one row of the dress list from an item and tints its background while it is selected. load
 * leaves the tint alone, so whoever reuses a cell must also call selected().
 */
#include "Classes/view/equip/info/DressItemCell.h"

#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"

namespace velmora {

bool DressItemCell::init() { return initWithLxml("equipment/dress_item_cell.xml"); }

void DressItemCell::load(const DressItemVO& item) {
  if (auto* icon = find<ItemIcon>("icon")) icon->setCid(static_cast<int>(item.getCid()));
  if (auto* name = find<ItemLabel>("itemLabel")) name->setData(&item);
  const bool treasure = item.getTypeEnum() == ItemTypeEnum::Treasure;
  setText("item_level", forge::text("tresaure", treasure ? "upgrade_level" : "enhance_level") +
                            formatText("%d", static_cast<int>(item.getLevel())));
  // A hero id of 0 means that nobody wears the item. The label is then hidden, as it is for a hero
  // without a config row, so a reused cell cannot show its former wearer.
  const auto* wearer = item.getHeroID() ? cfgRow<RoleCfg>(static_cast<int>(item.getHeroID())) : nullptr;
  setShown("item_hero", wearer != nullptr);
  if (wearer) setText("item_hero", wearer->getName());
}

void DressItemCell::selected(bool flag) {
  if (auto* bg = find("bg")) bg->setColor(flag ? engine::Color::kGray : engine::Color::kWhite);
}

}  // namespace velmora
