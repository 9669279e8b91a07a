/*
 * Answers the equipment screen's questions by combining the bag, the forging rules, the player's
 * level and the feature switches. It stores nothing, so each call works from the bag as it is at
 * that moment. getTopEquip makes the decision for one slot, and getTopEquips and isTop rest on it.
 */
#include "Classes/model/dataInfo/item/DressInfo.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/item/TreasureInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/model/vo/ItemTypeEnum.h"

namespace velmora {

DressInfo::Slots DressInfo::getHeroEquipments(uint32_t heroId) const {
  Slots slots;
  // emplace never overwrites, so worn items go in first and the next loop fills only the missing
  // places. In the opposite order every slot would stay null.
  for (DressItemVO* item : bag().getHeroEquipments(heroId)) slots.emplace(item->getDressPlace(), item);
  for (const uint32_t place : kDressPlaces) slots.emplace(place, nullptr);
  return slots;
}

DressInfo::Slots DressInfo::getTopEquips(uint32_t heroId) const {
  Slots slots;
  for (const uint32_t place : kDressPlaces) slots.emplace(place, getTopEquip(heroId, place));
  return slots;
}

DressItemVO* DressInfo::getTopEquip(uint32_t heroId, uint32_t dressPlace) const {
  if (!rules::isDressPlaceOpen(dressPlace, player().getLv())) return nullptr;
  // The list comes best first, so a free item met before the hero's own piece beats it. Powers 90
  // (another hero's), 80 (free), 70 (own) give the 80; with 80 own and 70 free the loop stops at
  // 80 and the result is null.
  for (DressItemVO* item : equipRules().getEquipments(heroId, dressPlace)) {
    if (item->getHeroID() == 0) return item;
    if (item->getHeroID() == heroId) break;
  }
  return nullptr;
}

bool DressInfo::isUpgrade(uint64_t entityId) const {
  // An id that is not equipment in the bag falls through to the treasure check.
  if (bag().getEquipment(entityId))
    return features().getViewFuncIsOpen(ViewFunc::EquipEnhance) && equipRules().isUpgrade(entityId);
  return features().getViewFuncIsOpen(ViewFunc::TreasureUpgrade) && treasures().isUpgrade(entityId);
}

uint32_t DressInfo::getDefaultEquipCfgId(uint32_t dressPlace, int sex) const {
  // Each row is [dress place, item for sex 1, item for the other].
  for (const auto& row : rules::optionRows("EquipmentGuide")) {
    if (std::cmp_equal(rules::elementOr(row, 0), dressPlace)) return rules::elementOr(row, sex == 1 ? 1 : 2);
  }
  return 0;
}

std::vector<const ItemWakeCfg*> DressInfo::getItemWakeCfgList(uint32_t cid) const {
  return rules::rowsWhere(&ItemWakeCfg::getId, cid, cfgRows<ItemWakeCfg>());
}

const ItemWakeCfg* DressInfo::getItemWakeCfg(uint32_t cid, uint32_t level) const { return rules::awakeRow(cid, level); }

bool DressInfo::isEnoughAwakeStuff(uint32_t cid, uint32_t level) const {
  const ItemWakeCfg* row = getItemWakeCfg(cid, level);
  return row && bag().hasAll(rules::itemsOf(row->getMaterial()));
}

}  // namespace velmora
