/*
 * Writes the server's upgrade and awakening replies into treasures held in the bag, and searches
 * the bag for items to spend on a treasure. A reply finds its treasure by entity id and changes
 * nothing when there is none. The searches combine the helpers below into a filter that allows for
 * what a screen has already picked, and leave the selecting and ordering to the bag.
 */
#include "Classes/model/dataInfo/item/TreasureInfo.h"

#include <algorithm>
#include <tuple>

#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "item.pb.h"

namespace velmora {
namespace {

// Items that cannot be worn count as level 0, so they pass the auto-fill's level test.
uint32_t levelOf(const BaseItemVO& item) {
  const auto* wearable = dynamic_cast<const DressItemVO*>(&item);
  return wearable ? wearable->getLevel() : 0;
}

// Each pick uses up one unit: a stack of 3 picked twice is still offered (2 < 3) and drops out at
// the third pick. An unpicked item passes whatever its count.
bool isLeft(const BaseItemVO& item, TreasureInfo::Picked picked) {
  const auto used = std::ranges::count(picked, item.getEntityID());
  return used == 0 || used < item.getCount();
}

bool isMaterial(const BaseItemVO& item, TreasureInfo::Picked picked) {
  return item.getPoint() != 0 && item.getPlace() != kPlaceWorn && isLeft(item, picked);
}

void setAwakeLevel(uint64_t entityId, uint32_t level) {
  TreasureItemVO* treasure = bag().getTreasure(entityId);
  if (!treasure) return;
  treasure->setAwakeLevel(level);
  treasure->updateAttribute();
  treasure->calPower();
}

}  // namespace

void TreasureInfo::processTrumpUpLevelMsg(const msg::item::MessageTrumpUpLevelResponse& reply) {
  TreasureItemVO* treasure = bag().getTreasure(reply.entityid());
  if (!treasure) return;
  // The old level has to be read before setLevel overwrites it.
  resUpgradeData_ = {treasure->getLevel(), reply.level(), reply.coin()};
  treasure->setRefinePoint(reply.point());
  treasure->setLevel(reply.level());
  treasure->setAttribute(treasure->getCid(), ItemTypeEnum::Treasure, reply.level());
  treasure->calPower();
}

void TreasureInfo::processTrumpCompoundGemMsg(const msg::item::MessageTrumpAwakeResponse& reply) {
  setAwakeLevel(reply.entityid(), reply.level());
}

void TreasureInfo::sync(const msg::item::MessageTrumpAwakeReturnResponse& reply) {
  setAwakeLevel(reply.entityid(), reply.level());
}

engine::Vector<BaseItemVO> TreasureInfo::selectTreasureUpgradeMaterials(Picked picked) const {
  return bag().selectItems([picked](const BaseItemVO& item) { return isMaterial(item, picked); }, UpgradeMaterialSort);
}

engine::Vector<BaseItemVO> TreasureInfo::selectTreasureUpgradeMaterialsForAutoFill(Picked picked) const {
  const auto isCheap = [picked](const BaseItemVO& item) {
    return isMaterial(item, picked) && static_cast<ItemQualityEnum>(item.getQuality()) <= ItemQualityEnum::Blue &&
           levelOf(item) == 0;
  };
  return bag().selectItems(isCheap, UpgradeMaterialSort);
}

engine::Vector<BaseItemVO> TreasureInfo::selectTreasureCombineMaterials(uint32_t quality, Picked picked) const {
  // Unlike isMaterial, this goes by the hero id rather than the place, and asks for no points.
  const auto combines = [=](const BaseItemVO& item) {
    const auto* treasure = dynamic_cast<const TreasureItemVO*>(&item);
    return treasure && treasure->getQuality() == quality && treasure->getHeroID() == 0 && isLeft(item, picked);
  };
  return bag().selectItems(combines, [](const BaseItemVO& a, const BaseItemVO& b) { return levelOf(a) < levelOf(b); });
}

// The minus signs put a higher getInten_turn first and, within equal quality, more points first;
// lower quality precedes higher. The entity id settles what is left, so the order is the same on
// each call.
bool TreasureInfo::UpgradeMaterialSort(const BaseItemVO& a, const BaseItemVO& b) {
  const auto rank = [](const BaseItemVO& item) {
    const ItemCfg* row = item.getCfg();
    return std::tuple(row ? -row->getInten_turn() : 0, item.getQuality(), -getItemPoint(item), item.getEntityID());
  };
  return rank(a) < rank(b);
}

int TreasureInfo::getItemPoint(const BaseItemVO& item) {
  const auto* treasure = dynamic_cast<const TreasureItemVO*>(&item);
  return item.getPoint() + (treasure ? treasure->getAddPoint() : 0);
}

// The cap is the lower of the treasure maximum and the player's level, so a player at level 30
// gets false for a treasure at 30. Below the cap, one unworn item with points is enough.
bool TreasureInfo::isUpgrade(uint64_t entityId) const {
  const TreasureItemVO* treasure = bag().getTreasure(entityId);
  if (!treasure || treasure->getLevel() >= std::min(rules::maxTreasureLevel(), player().getLv())) return false;
  return std::ranges::any_of(bag().getDict(), [](const auto& entry) { return isMaterial(*entry.second, {}); });
}

}  // namespace velmora
