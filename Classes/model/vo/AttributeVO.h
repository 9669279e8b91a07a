#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/model/vo/ItemTypeEnum.h"

namespace velmora {

/// The 27 attributes, in the column order of the attribute table.
enum class AttributeEnum : uint32_t {
  MaxHP = 1,
  Attack,
  Defence,
  HitChance,
  DodgeChance,
  CritChance,
  ToughChance,
  CounterChance,
  AmplifyDamage,
  ReducesDamage,
  MaxHP_Percent,
  Attack_Percent,
  Defence_Percent,
  AmplifyDamage_Percent,
  ReducesDamage_Percent,
  IgnoreDefence,
  CritMultiple,
  CounterDamage,
  RawSP,
  FloatResistance,
  FallingResistance,
  RepulseResistance,
  DisablingResistance,
  BrandResistance,
  ControlResistance,
  DotResistance,
  OtherResistance
};

/// The stat block of heroes, items, souls and battle roles: a plain value, all zero at first. Chances, percentages
/// and resistances are in hundredths of a percent. Operations that take a bare id ignore one that names no attribute.
class AttributeVO {
 public:
  static constexpr uint32_t kCount = 27;
  static constexpr int kFullPercent = 10000;
  using Dict = std::map<uint32_t, int>;

  static AttributeVO create() { return {}; }
  /// The block of a piece of equipment or a treasure at a level; empty for any other item.
  static AttributeVO create(uint32_t cid, ItemTypeEnum type, uint32_t level);
  /// The same, with the type taken from the item table.
  static AttributeVO create(uint32_t cid, uint32_t level);
  static AttributeVO create(const Dict& values);
  void updateData(uint32_t cid, ItemTypeEnum type, uint32_t level) { *this = create(cid, type, level); }
  void updateData(const Dict& values) { *this = create(values); }
  void clearValue() { *this = {}; }

  int64_t getValue(uint32_t id) const;
  int64_t getValue(AttributeEnum id) const { return getValue(static_cast<uint32_t>(id)); }
  /// Adds to an attribute, unlike the setters that are named after one.
  void addData(uint32_t id, int value);
  void addData(AttributeEnum id, int value) { addData(static_cast<uint32_t>(id), value); }
  /// Adds a table's [attribute id, value] entry; a shorter one adds nothing.
  void addEntry(const std::vector<int>& entry);
  void setValue(uint32_t id, int value) { addData(id, value); }
  void setValue(AttributeEnum id, int value) { addData(id, value); }

  AttributeVO& operator+=(const AttributeVO& other);
  /// Scales every value in single precision, truncating toward zero.
  AttributeVO& operator*=(float factor);
  bool operator==(const AttributeVO&) const = default;

  /// Turns the hit point, attack and defence percentages into flat amounts of `base`, and clears them.
  void settle(const AttributeVO& base);
  /// Clamps the chances, percentages and resistances into their legal ranges.
  void ensure();
  static void ensureValid(int& value, int min, int max);

  /// Inserts all values, or those that are not zero; ids that the map already holds keep theirs.
  void getDict(Dict& dict) const;
  void getValidDict(Dict& dict) const;
  /// The battle power of the block, weighed by the game options. Not for use on every frame.
  int calPower() const;

  static bool isPercent(uint32_t id);
  /// A value as the screens show it: "120" or "12.50%".
  static std::string getAttrDesc(uint32_t id, int value);

  int64_t getMaxHP() const { return maxHP_; }
  void setMaxHP(int64_t value) { maxHP_ = value; }
  int getAttack() const { return at(AttributeEnum::Attack); }
  void setAttack(int value) { at(AttributeEnum::Attack) = value; }
  int getDefence() const { return at(AttributeEnum::Defence); }
  void setDefence(int value) { at(AttributeEnum::Defence) = value; }
  int getHitChance() const { return at(AttributeEnum::HitChance); }
  void setHitChance(int value) { at(AttributeEnum::HitChance) = value; }
  int getDodgeChance() const { return at(AttributeEnum::DodgeChance); }
  void setDodgeChance(int value) { at(AttributeEnum::DodgeChance) = value; }
  int getCritChance() const { return at(AttributeEnum::CritChance); }
  void setCritChance(int value) { at(AttributeEnum::CritChance) = value; }
  int getToughChance() const { return at(AttributeEnum::ToughChance); }
  void setToughChance(int value) { at(AttributeEnum::ToughChance) = value; }
  int getCounterChance() const { return at(AttributeEnum::CounterChance); }
  void setCounterChance(int value) { at(AttributeEnum::CounterChance) = value; }
  int getAmplifyDamage() const { return at(AttributeEnum::AmplifyDamage); }
  void setAmplifyDamage(int value) { at(AttributeEnum::AmplifyDamage) = value; }
  int getReducesDamage() const { return at(AttributeEnum::ReducesDamage); }
  void setReducesDamage(int value) { at(AttributeEnum::ReducesDamage) = value; }
  int getMaxHP_Percent() const { return at(AttributeEnum::MaxHP_Percent); }
  void setMaxHP_Percent(int value) { at(AttributeEnum::MaxHP_Percent) = value; }
  int getAttack_Percent() const { return at(AttributeEnum::Attack_Percent); }
  void setAttack_Percent(int value) { at(AttributeEnum::Attack_Percent) = value; }
  int getDefence_Percent() const { return at(AttributeEnum::Defence_Percent); }
  void setDefence_Percent(int value) { at(AttributeEnum::Defence_Percent) = value; }
  int getAmplifyDamage_Percent() const { return at(AttributeEnum::AmplifyDamage_Percent); }
  void setAmplifyDamage_Percent(int value) { at(AttributeEnum::AmplifyDamage_Percent) = value; }
  int getReducesDamage_Percent() const { return at(AttributeEnum::ReducesDamage_Percent); }
  void setReducesDamage_Percent(int value) { at(AttributeEnum::ReducesDamage_Percent) = value; }
  int getIgnoreDefence() const { return at(AttributeEnum::IgnoreDefence); }
  void setIgnoreDefence(int value) { at(AttributeEnum::IgnoreDefence) = value; }
  int getCritMultiple() const { return at(AttributeEnum::CritMultiple); }
  void setCritMultiple(int value) { at(AttributeEnum::CritMultiple) = value; }
  int getCounterDamage() const { return at(AttributeEnum::CounterDamage); }
  void setCounterDamage(int value) { at(AttributeEnum::CounterDamage) = value; }
  int getRawSP() const { return at(AttributeEnum::RawSP); }
  void setRawSP(int value) { at(AttributeEnum::RawSP) = value; }
  int getFloatResistance() const { return at(AttributeEnum::FloatResistance); }
  void setFloatResistance(int value) { at(AttributeEnum::FloatResistance) = value; }
  int getFallingResistance() const { return at(AttributeEnum::FallingResistance); }
  void setFallingResistance(int value) { at(AttributeEnum::FallingResistance) = value; }
  int getRepulseResistance() const { return at(AttributeEnum::RepulseResistance); }
  void setRepulseResistance(int value) { at(AttributeEnum::RepulseResistance) = value; }
  int getDisablingResistance() const { return at(AttributeEnum::DisablingResistance); }
  void setDisablingResistance(int value) { at(AttributeEnum::DisablingResistance) = value; }
  int getBrandResistance() const { return at(AttributeEnum::BrandResistance); }
  void setBrandResistance(int value) { at(AttributeEnum::BrandResistance) = value; }
  int getControlResistance() const { return at(AttributeEnum::ControlResistance); }
  void setControlResistance(int value) { at(AttributeEnum::ControlResistance) = value; }
  int getDotResistance() const { return at(AttributeEnum::DotResistance); }
  void setDotResistance(int value) { at(AttributeEnum::DotResistance) = value; }
  int getOtherResistance() const { return at(AttributeEnum::OtherResistance); }
  void setOtherResistance(int value) { at(AttributeEnum::OtherResistance) = value; }

 private:
  static constexpr size_t slotOf(AttributeEnum id) {
    return static_cast<size_t>(id) - static_cast<size_t>(AttributeEnum::Attack);
  }
  int at(AttributeEnum id) const { return values_[slotOf(id)]; }
  int& at(AttributeEnum id) { return values_[slotOf(id)]; }

  int64_t maxHP_ = 0;
  std::array<int, kCount - 1> values_{};  ///< every attribute after the hit points
};

}  // namespace velmora
