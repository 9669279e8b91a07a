/*
 * Applies the forging rules to the player's level, VIP level, coins and bag, and computes each
 * answer afresh. For gems, sortGem ranks what fits, getAutoTopGem takes the first one not used up,
 * and autoInsetGem repeats that hole by hole. For wearable pieces, getEquipments filters the bag
 * and orders it with sortEquipment, and getTopEquipment takes the first.
 */
#include "Classes/model/dataInfo/item/EquipInfo.h"

#include <algorithm>
#include <ranges>
#include <tuple>
#include <utility>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/item/ItemExtraVO.h"

namespace velmora {
namespace {

// The type is tested before the lookup, so the gem table is consulted only for gems; anything else
// gives null.
const ItemGemCfg* gemRowOf(const BaseItemVO& item) {
  return item.getType() == ItemTypeEnum::Gem ? cfgRow<ItemGemCfg>(item.getCid()) : nullptr;
}

// A hole beyond the end of the piece's gem list counts as locked.
uint32_t holeContent(const EquipmentItemVO& piece, uint32_t hole) {
  return rules::elementOr(piece.getGems(), hole, kGemHoleLocked);
}

bool canTakeGem(const EquipmentItemVO& piece, uint32_t hole) {
  const uint32_t content = holeContent(piece, hole);
  // For a hole that is not locked the content alone decides: an empty one takes a gem, a filled
  // one is left as it is.
  if (content != kGemHoleLocked) return content == kGemHoleEmpty;
  return piece.getLevel() >= rules::gemHoleLevel(hole) && player().getVipLv() >= rules::gemHoleVipLevel(hole);
}

}  // namespace

uint32_t EquipInfo::queryEnhanceCoin(const DressItemVO& piece) const {
  return rules::enhanceCost(piece.getLevel(), piece.getDressPlace()).value_or(0);
}

bool EquipInfo::isUpgrade(uint64_t entityId) const {
  const DressItemVO* piece = bag().getDressItem(entityId);
  // A piece must stay below the player's level to be enhanced: at player level 30, a level 29
  // piece goes on to the coin check and a level 30 piece is refused.
  if (!piece || piece->getLevel() >= player().getLv()) return false;
  const auto cost = rules::enhanceCost(piece->getLevel(), piece->getDressPlace());
  // The optional is tested itself instead of calling queryEnhanceCoin, whose 0 for "no further
  // level" would pass as affordable.
  return cost && *cost <= player().getGameCoin();
}

uint32_t EquipInfo::queryUpgradeCid(uint32_t cid) const { return rules::upgradeTarget(cid); }

const ItemUpgradeCfg* EquipInfo::queryUpgradeMaterials(const BaseItemVO& piece) const {
  return rules::upgradeRow(piece.getCid(), piece.getQuality());
}

EquipInfo::ExtraStatus EquipInfo::getItemExtraStatus(const EquipmentItemVO& piece) const {
  const bool fineEnough = static_cast<ItemQualityEnum>(piece.getQuality()) >= ItemQualityEnum::Blue;
  if (!fineEnough || !features().getViewFuncIsOpen(ViewFunc::EquipEnhance)) return ExtraStatus::Unavailable;
  return piece.getRefines().empty() ? ExtraStatus::Inactive : ExtraStatus::Active;
}

std::vector<std::vector<int>> EquipInfo::getInterval(uint32_t extraId, uint32_t quality) const {
  return rules::extraBands(extraId, quality);
}

uint32_t EquipInfo::getItemExtraQulity(const EquipmentItemVO& piece, size_t index) const {
  const ItemExtraVO* extra = rules::elementOr(piece.getRefines(), index);
  return extra ? rules::extraGrade(extra->getID(), piece.getQuality(), extra->getValue()) : 0;
}

bool EquipInfo::getExtraIsFull(const EquipmentItemVO& piece, size_t index) const {
  const ItemExtraVO* extra = rules::elementOr(piece.getRefines(), index);
  if (!extra) return false;
  // Bands count from 1 and the list from 0, so quality 4 reads index 3. If that band is [10, 20],
  // only a value of 20 is full; a missing or shorter band gives false.
  const auto topBand = rules::elementOr(getInterval(extra->getID(), piece.getQuality()), piece.getQuality() - 1);
  return topBand.size() >= 2 && std::cmp_equal(extra->getValue(), topBand[1]);
}

engine::Vector<BaseItemVO> EquipInfo::sortGem(int gemType) const {
  const auto fits = [gemType](const BaseItemVO& item) {
    const ItemGemCfg* gem = gemRowOf(item);
    return gem && (gemType == kAnyGemType || gem->getSlottype() == gemType);
  };
  // Runs only on items that passed `fits`, so the gem row is not null here. The level is negated
  // to put high levels first in an ascending sort: levels 5 and 3 rank as -5 and -3. Equal levels
  // are ordered by the first attribute cell, lowest first.
  const auto rank = [](const BaseItemVO& item) {
    const ItemGemCfg* gem = gemRowOf(item);
    return std::pair(-gem->getLevel(), rules::cellAt(gem->getAttributes(), 0, 0));
  };
  return bag().selectItems(fits, [&](const BaseItemVO& a, const BaseItemVO& b) { return rank(a) < rank(b); });
}

BaseItemVO* EquipInfo::getAutoTopGem(int gemType, const GemChoice& chosen) const {
  for (BaseItemVO* gem : sortGem(gemType)) {
    // One bag entry can be a stack that serves several holes. A stack of 2 is still returned after
    // one use, but after two the search moves on to the next gem.
    const auto used = std::ranges::count(chosen, gem, &GemChoice::value_type::second);
    if (used == 0 || used < gem->getCount()) return gem;
  }
  return nullptr;
}

EquipInfo::GemChoice EquipInfo::autoInsetGem(const EquipmentItemVO& piece) const {
  GemChoice chosen;
  // `chosen` grows with each pass, so later holes see what earlier ones took, and lower holes get
  // first pick. Holes without a suitable gem are absent from the result.
  for (uint32_t hole = 0; hole < kGemHoleCount; ++hole) {
    if (!canTakeGem(piece, hole)) continue;
    if (BaseItemVO* gem = getAutoTopGem(getGemType(piece, hole), chosen)) chosen[hole] = gem;
  }
  return chosen;
}

uint32_t EquipInfo::getGemId(const EquipmentItemVO& piece, uint32_t hole) const {
  if (hole >= kGemHoleCount) return 0;
  const uint32_t content = holeContent(piece, hole);
  // Only the returned value changes; the piece itself keeps the hole locked.
  const bool opens = content == kGemHoleLocked && rules::canOpenGemHole(hole, piece.getLevel(), player().getVipLv());
  return opens ? kGemHoleEmpty : content;
}

int EquipInfo::getGemType(const EquipmentItemVO& piece, uint32_t hole) const {
  return rules::gemHoleType(piece.getCid(), hole);
}

engine::Vector<DressItemVO> EquipInfo::getEquipments(uint32_t heroId, uint32_t dressPlace) const {
  if (!rules::contains(kDressPlaces, dressPlace)) return {};
  auto candidates = bag().selectDressItems([=](const DressItemVO& item) {
    return item.getDressPlace() == dressPlace && rules::suitsHero(item.getCid(), heroId);
  });
  std::ranges::sort(candidates,
                    [heroId](const DressItemVO* a, const DressItemVO* b) { return sortEquipment(*a, *b, heroId); });
  return candidates;
}

// Power decides first. The entity id as the last key gives equal pieces a fixed order, which the
// unstable sort in getEquipments would not provide by itself.
bool EquipInfo::sortEquipment(const DressItemVO& a, const DressItemVO& b, uint32_t heroId) {
  if (a.getPower() != b.getPower()) return a.getPower() > b.getPower();
  // The hero's own piece, then free ones, then other heroes'.
  const auto rank = [heroId](const DressItemVO& item) {
    // False sorts before true. For hero 7, the hero's own piece starts with (false, true), a free
    // one with (true, false) and another hero's with (true, true).
    return std::tuple(item.getHeroID() != heroId, item.getHeroID() != 0, item.getEntityID());
  };
  return rank(a) < rank(b);
}

DressItemVO* EquipInfo::getTopEquipment(uint32_t heroId, uint32_t dressPlace) const {
  return rules::elementOr(getEquipments(heroId, dressPlace), 0);
}

}  // namespace velmora
