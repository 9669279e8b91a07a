/*
 * Works out what equipment, gems and treasures cost, yield, fit and sell for, from the item tables
 * and options. An item is known by its config id, whose type decides which detail table is read:
 * treasures and equipment have separate ones. Levels, qualities, holes and points come in as
 * arguments, so nothing about the player is stored or changed here. Unknown ids give a neutral
 * answer such as 0, null or an empty result, which callers need to tell apart from a real one.
 */
#include "Classes/model/rules/ForgeRules.h"

#include <algorithm>
#include <ranges>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "engine/base/Log.h"

namespace velmora::rules {
namespace {

/// A piece's config id is its series times this, plus its quality.
constexpr int kSeriesStride = 100;
constexpr int kEitherSex = 0;

ItemTypeEnum typeOf(uint32_t cid) {
  const auto* item = cfgRow<ItemCfg>(cid);
  return item ? static_cast<ItemTypeEnum>(item->getType()) : ItemTypeEnum::None;
}

}  // namespace

std::optional<uint32_t> enhanceCost(uint32_t level, uint32_t dressPlace) {
  const auto* next = level < kMaxEnhanceLevel ? cfgRow<ItemStrengthenCfg>(level + 1) : nullptr;
  if (!next) return std::nullopt;

  // The columns hold running totals from level 0, and weapons have a column of their own.
  const auto totalSpent =
      dressPlace == kWeaponPlace ? &ItemStrengthenCfg::getGamecoin2 : &ItemStrengthenCfg::getGamecoin;
  const auto* current = cfgRow<ItemStrengthenCfg>(level);
  // The cost of one step is the difference of two totals: with 100 at level 1 and 250 at level 2,
  // going from 1 to 2 costs 150. Level 0 may lack a row and then counts as 0 spent.
  return (next->*totalSpent)() - (current ? (current->*totalSpent)() : 0);
}

uint32_t upgradeTarget(uint32_t cid) {
  const auto* piece = cfgRow<ItemEquipmentCfg>(cid);
  // Series 12 at quality 3 gives 12 * 100 + 3 + 1 = 1204. Whether a piece with that id exists is
  // not checked here.
  return piece ? piece->getSortid() * kSeriesStride + piece->getQuality() + 1 : 0;
}

// Only the series is taken from the piece; the quality is the caller's, so rows for other
// qualities of the series can be read with the same id.
const ItemUpgradeCfg* upgradeRow(uint32_t cid, uint32_t quality) {
  const auto* piece = cfgRow<ItemEquipmentCfg>(cid);
  if (!piece) return nullptr;
  return cfgRowIf<ItemUpgradeCfg>([=](const ItemUpgradeCfg& row) {
    return row.getId() == piece->getSortid() && std::cmp_equal(row.getQuality(), quality);
  });
}

uint32_t dressPlaceOf(uint32_t cid) {
  if (typeOf(cid) == ItemTypeEnum::Treasure) {
    const auto* treasure = cfgRow<ItemTreasureCfg>(cid);
    return treasure ? treasure->getPlace() : 0;
  }
  // Everything that is not a treasure is looked up as equipment, so items without a row there end
  // up at 0.
  const auto* piece = cfgRow<ItemEquipmentCfg>(cid);
  return piece ? piece->getPlace() : 0;
}

bool suitsHero(uint32_t cid, uint32_t heroId) {
  const auto* piece = typeOf(cid) == ItemTypeEnum::Equipment ? cfgRow<ItemEquipmentCfg>(cid) : nullptr;
  // Treasures, other items and unknown ids are not bound to a sex and suit every hero. A piece
  // that is bound needs a known hero of the same sex.
  if (!piece || piece->getSex() == kEitherSex) return true;
  const auto* hero = cfgRow<RoleCfg>(heroId);
  return hero && hero->getSex() == piece->getSex();
}

bool isDressPlaceOpen(uint32_t dressPlace, uint32_t roleLevel) {
  if (dressPlace < kFirstTreasurePlace) return true;
  // The option lists one role level per treasure slot, counted from the first of them.
  return std::cmp_greater_equal(roleLevel, elementOr(optionList("treasureOpen"), dressPlace - kFirstTreasurePlace));
}

int sellPrice(uint32_t cid, uint32_t level) {
  const auto* item = cfgRow<ItemCfg>(cid);
  if (!item) return 0;

  int price = item->getPrice();
  const ItemTypeEnum type = typeOf(cid);
  if (type == ItemTypeEnum::Treasure) {
    // The level's bonus goes on top of the base price. Without a row for the level, the base price
    // stands alone.
    if (const auto* step = cfgRow<ItemImproveCfg>(level)) price += step->getAddcoin();
  } else if (type == ItemTypeEnum::Equipment) {
    const auto* step = cfgRow<ItemStrengthenCfg>(level);
    if (step) price += dressPlaceOf(cid) == kWeaponPlace ? step->getAddcoin2() : step->getAddcoin();
  }
  return price;
}

std::vector<std::vector<int>> extraBands(uint32_t extraId, uint32_t quality) {
  const auto* extra = cfgRow<ItemExtravalueCfg>(extraId);
  if (!extra) return {};
  switch (static_cast<ItemQualityEnum>(quality)) {
    case ItemQualityEnum::Blue: return CfgUtil::readIntList2(extra->getBlueinterval());
    case ItemQualityEnum::Purple: return CfgUtil::readIntList2(extra->getPurpleinterval());
    case ItemQualityEnum::Orange: return CfgUtil::readIntList2(extra->getOrangeinterval());
    default: engine::logError("Can't find Quality:%d in ItemExtravalueCfg", static_cast<int>(quality)); return {};
  }
}

uint32_t extraGrade(uint32_t extraId, uint32_t quality, uint32_t value) {
  // Searches from the highest band down, comparing with lower bounds only. With bands [1, 10],
  // [10, 20] and [20, 30] at quality 3, a value of 20 is not above 20 but is above 10, so it gets
  // grade 2. A value beyond the last maximum still gets the top grade.
  const auto bands = extraBands(extraId, quality);
  // Neighbouring bands share their bound, which belongs to the lower one.
  for (uint32_t grade = std::min<uint32_t>(quality, bands.size()); grade > 0; --grade) {
    const uint32_t minimum = cellAt(bands, grade - 1, 0);
    // The first band has no lower neighbour to own its minimum, so it alone includes it.
    if (value > minimum || (grade == 1 && value == minimum)) return grade;
  }
  return 0;
}

int gemHoleType(uint32_t cid, uint32_t hole) {
  const auto* piece = cfgRow<ItemEquipmentCfg>(cid);
  return piece ? cellAt(piece->getSlots(), hole, 0) : 0;
}

uint32_t gemHoleLevel(uint32_t hole) { return cellAt(optionRows("slotUnlock"), hole, 0); }

uint32_t gemHoleVipLevel(uint32_t hole) {
  // The rows are tried in table order, so this is the lowest level only while the table ascends.
  const auto* first = cfgRowIf<VipCfg>([hole](const VipCfg& row) { return elementOr(row.getHolesopen(), hole) == 1; });
  return first ? first->getLevel() : 0;
}

bool canOpenGemHole(uint32_t hole, uint32_t pieceLevel, uint32_t vipLevel) {
  const auto* vip = cfgRow<VipCfg>(vipLevel);
  // Both conditions must hold: the VIP level's flag for this hole and the piece's own level.
  return vip && elementOr(vip->getHolesopen(), hole) != 0 && pieceLevel >= gemHoleLevel(hole);
}

AttributeVO gemAttributes(std::span<const uint32_t> holes) {
  AttributeVO sum;
  for (const uint32_t content : holes) {
    // A hole holds either a gem's config id or one of two markers, which must not be looked up as
    // gems.
    if (content == kGemHoleEmpty || content == kGemHoleLocked) continue;
    const auto* gem = cfgRow<ItemGemCfg>(content);
    if (!gem) continue;
    for (const auto& entry : gem->getAttributes()) sum.addEntry(entry);
  }
  return sum;
}

// The levels allowed per quality times the highest quality: 10 and 5 would give 50.
uint32_t maxTreasureLevel() { return optionInt("improveLevelLimit") * optionInt("treasureQualityLimit"); }

uint16_t materialPoints(uint32_t cid) {
  const auto* item = cfgRow<ItemCfg>(cid);
  return item ? static_cast<uint16_t>(item->getInten_exp()) : 0;
}

uint16_t treasureLevelPoints(uint32_t level) {
  const auto* step = cfgRow<ItemImproveCfg>(level);
  return step ? static_cast<uint16_t>(step->getAddpoint()) : 0;
}

// Climbs one level at a time while the points reach the next row's threshold. Thresholds are
// totals, so nothing is subtracted on the way: with 100 and 300, 299 points give level 1 and 300
// give level 2. The cap or a missing row ends the climb.
uint32_t treasureLevelAt(uint32_t points, uint32_t levelCap) {
  uint32_t level = 0;
  for (; level < levelCap; ++level) {
    const auto* next = cfgRow<ItemImproveCfg>(level + 1);
    if (!next || std::cmp_less(points, next->getUplevelpoint())) break;
  }
  return level;
}

const ItemWakeCfg* awakeRow(uint32_t cid, uint32_t level) {
  // All of a treasure's rows share one key, so only the list has them all.
  return cfgRowIf<ItemWakeCfg>([=](const ItemWakeCfg& row) {
    return std::cmp_equal(row.getId(), cid) && std::cmp_equal(row.getLevel(), level);
  });
}

AttributeVO awakeAttributes(uint32_t cid, uint32_t level) {
  const auto* row = awakeRow(cid, level);
  if (!row) return {};

  // Each level adds one entry, and a later entry for an attribute replaces the earlier one.
  AttributeVO::Dict values;
  const auto& attributes = row->getAttributes();
  // Level 3 with entries {1, 10}, {2, 5}, {1, 25} gives 25 for attribute 1 and 5 for attribute 2.
  // The smaller of level and list size keeps the index within the row.
  for (size_t i = 0; i < std::min<size_t>(level, attributes.size()); ++i) {
    const auto& entry = attributes[i];
    if (entry.size() >= 2) values[entry[0]] = entry[1];
  }
  return AttributeVO::create(values);
}

}  // namespace velmora::rules
