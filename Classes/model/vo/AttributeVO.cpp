/*
 * Fills, sums, scales, converts and clamps blocks of attribute values. Hit points have a 64-bit
 * field of their own while the rest share an array, so access by bare id goes through getValue and
 * addData, which choose the storage and pass over unknown ids. Bonuses have to be summed before
 * settle, which uses up the three convertible percentages, and ensure then clamps what is left.
 * The trait table drives the clamping, the power sum and the display format.
 */
#include "Classes/model/vo/AttributeVO.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/rules/Options.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

// Singled out because at() has no slot for hit points: slotOf() would underflow for this id.
constexpr auto kMaxHP = static_cast<uint32_t>(AttributeEnum::MaxHP);

struct Traits {
  bool percent;
  std::string_view weight;  ///< the game option that weighs it for the battle power; empty when it does not count
  // Both bounds are read by ensure() alone, and only where `percent` is true; a flat attribute is
  // never clamped.
  int min = 0;              ///< the legal range of a percentage
  int max = AttributeVO::kFullPercent;
};

constexpr Traits kUnweighedPercent = {true, {}};

/// By attribute id, from 1.
// clang-format off
constexpr std::array<Traits, AttributeVO::kCount> kTraits = {{
    {false, "hp"},
    {false, "attack"},
    {false, "defence"},
    {true, "hit", 1000},
    {true, "dodge"},
    {true, "crit", 1000},
    {true, "tough"},
    {true, "counter", 1000, 9000},
    {false, "damageup"},
    {false, "damagedown"},
    kUnweighedPercent, kUnweighedPercent, kUnweighedPercent,  // of hit points, attack and defence
    {true, "damageup_percent"},
    {true, "damagedown_percent"},
    {true, "ignoredefence"},
    {true, "crittimes", 0, 15000},
    {true, "counterpercent"},
    {false, "sp"},
    kUnweighedPercent, kUnweighedPercent, kUnweighedPercent, kUnweighedPercent,  // the eight resistances
    kUnweighedPercent, kUnweighedPercent, kUnweighedPercent, kUnweighedPercent,
}};
// clang-format on

bool isAttribute(uint32_t id) { return id >= 1 && id <= AttributeVO::kCount; }

// Adding as unsigned makes an overflow wrap instead of being undefined behaviour: 2147483647 + 1
// gives -2147483648.
int wrappingSum(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

/// An item row's attributes, raised by the percentage of its level's row.
template <class ItemRow, class LevelRow>
AttributeVO levelledBlock(uint32_t cid, uint32_t level) {
  AttributeVO block;
  const auto* item = cfgRow<ItemRow>(cid);
  if (!item) return block;

  // A level without a row gives a bonus of 0, so the item keeps its unraised attributes.
  const auto* step = cfgRow<LevelRow>(level);
  const uint32_t bonus = step ? step->getAttribute() : 0;
  // The bonus is in whole percent: 25 gives a factor of 1.25, and an entry of 130 becomes 162
  // after truncation.
  const float factor = static_cast<float>(bonus) * 0.01F + 1.0F;
  for (const auto& entry : item->getAttributes()) {
    if (entry.size() >= 2) block.addData(entry[0], rules::truncate<int>(static_cast<float>(entry[1]) * factor));
  }
  return block;
}

}  // namespace

AttributeVO AttributeVO::create(uint32_t cid, ItemTypeEnum type, uint32_t level) {
  switch (type) {
    case ItemTypeEnum::Equipment: return levelledBlock<ItemEquipmentCfg, ItemStrengthenCfg>(cid, level);
    case ItemTypeEnum::Treasure: return levelledBlock<ItemTreasureCfg, ItemImproveCfg>(cid, level);
    default: return {};
  }
}

AttributeVO AttributeVO::create(uint32_t cid, uint32_t level) {
  const auto* item = cfgRow<ItemCfg>(cid);
  return item ? create(cid, static_cast<ItemTypeEnum>(item->getType()), level) : AttributeVO();
}

AttributeVO AttributeVO::create(const Dict& values) {
  AttributeVO block;
  for (const auto& [id, value] : values) block.addData(id, value);
  return block;
}

int64_t AttributeVO::getValue(uint32_t id) const {
  if (id == kMaxHP) return maxHP_;
  return isAttribute(id) ? at(static_cast<AttributeEnum>(id)) : 0;
}

void AttributeVO::addData(uint32_t id, int value) {
  if (id == kMaxHP) {
    // Widened to 64 bits, so hit points can grow past the int range where the other attributes
    // wrap.
    maxHP_ += value;
  } else if (isAttribute(id)) {
    int& stored = at(static_cast<AttributeEnum>(id));
    stored = wrappingSum(stored, value);
  }
}

void AttributeVO::addEntry(const std::vector<int>& entry) {
  if (entry.size() >= 2) addData(entry[0], entry[1]);
}

AttributeVO& AttributeVO::operator+=(const AttributeVO& other) {
  maxHP_ += other.maxHP_;
  std::ranges::transform(values_, other.values_, values_.begin(), wrappingSum);
  return *this;
}

AttributeVO& AttributeVO::operator*=(float factor) {
  maxHP_ = rules::truncate<int64_t>(static_cast<float>(maxHP_) * factor);
  for (int& value : values_) value = rules::truncate<int>(static_cast<float>(value) * factor);
  return *this;
}

void AttributeVO::settle(const AttributeVO& base) {
  const auto convert = [&](AttributeEnum percentage, AttributeEnum flat) {
    // Reading and zeroing in one step means a second settle() adds nothing. The clamp comes before
    // the conversion, so 12000 counts as 10000 and a negative percentage takes nothing away.
    const int percent = std::clamp(std::exchange(at(percentage), 0), 0, kFullPercent);
    const float share = static_cast<float>(percent) / static_cast<float>(kFullPercent);
    // With a base attack of 800 and a percentage of 2500, the share is 0.25 and 200 is added to
    // this block's attack.
    addData(flat, rules::truncate<int>(static_cast<float>(base.getValue(flat)) * share));
  };
  convert(AttributeEnum::MaxHP_Percent, AttributeEnum::MaxHP);
  convert(AttributeEnum::Attack_Percent, AttributeEnum::Attack);
  convert(AttributeEnum::Defence_Percent, AttributeEnum::Defence);
}

void AttributeVO::ensure() {
  for (uint32_t id = 1; id <= kCount; ++id) {
    const Traits& traits = kTraits[id - 1];
    // Hit points are not a percentage, which keeps at() from being called with the one id that it
    // cannot index.
    if (traits.percent) ensureValid(at(static_cast<AttributeEnum>(id)), traits.min, traits.max);
  }
}

// The upper bound is applied last, so it wins if min exceeds max; std::clamp would be undefined
// there.
void AttributeVO::ensureValid(int& value, int min, int max) { value = std::min(std::max(value, min), max); }

void AttributeVO::getDict(Dict& dict) const {
  for (uint32_t id = 1; id <= kCount; ++id) dict.emplace(id, static_cast<int>(getValue(id)));
}

void AttributeVO::getValidDict(Dict& dict) const {
  for (uint32_t id = 1; id <= kCount; ++id) {
    if (getValue(id) != 0) dict.emplace(id, static_cast<int>(getValue(id)));
  }
}

// Truncates once, after the sum, so fractions add up: values 3 and 5 at a weight of 0.5 give 4,
// not 1 + 2. The hit point, attack and defence percentages have no weight and count only once
// settle() has made them flat.
int AttributeVO::calPower() const {
  float power = 0;
  for (uint32_t id = 1; id <= kCount; ++id) {
    const std::string_view weight = kTraits[id - 1].weight;
    const int64_t value = getValue(id);
    if (!weight.empty() && value != 0) power += static_cast<float>(value) * rules::optionFloat(weight);
  }
  return rules::truncate<int>(power);
}

// An unknown id counts as a percentage, and testing it first keeps the table index in range.
bool AttributeVO::isPercent(uint32_t id) { return !isAttribute(id) || kTraits[id - 1].percent; }

std::string AttributeVO::getAttrDesc(uint32_t id, int value) {
  return isPercent(id) ? lumo::StringUtil::format("%.2f%%", value / 100.0) : std::to_string(value);
}

}  // namespace velmora
