#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace velmora {

class AttributeVO;
class BattleRole;
class SkillStatusCfg;

/// The `effect1` to `effect3` of a status row. Kinds 2 to 27 add to the attribute of that number.
enum class BuffEffectType : int32_t {
  None = 0,
  FirstAttribute = 2,
  LastAttribute = 27,
  Damage = 101,  ///< scales with the blow that left it
  Heal = 102,
  Sp = 103,
  MaxHpDamage = 104,
  RisingDamage = 105,  ///< times the battle's round
  GrowAttack = 106,    ///< this and the next raise the base as well, so they compound
  GrowDefence = 107,
};

/// A status on a role: a stun, changed attributes, or damage or healing over time. Its up to three effects are valued
/// once, when it is made.
class BattleBuff {
 public:
  /// The `type` of a status row.
  enum Type : int { kAttribute = 0, kStun = 1, kOverTime = 2, kLasting = 9, kLastingAttribute = 10 };
  static constexpr int kEffectCount = 3;

  /// Null without a row or a living owner.
  static std::unique_ptr<BattleBuff> create(uint32_t statusId, uint32_t level, BattleRole* owner, int sourceValue);
  bool init(uint32_t statusId, uint32_t level, BattleRole* owner, int sourceValue);

  /// The first effect in per cent, for descriptions.
  static int getBuffEffectValue(uint32_t statusId, uint8_t level);
  /// What an effect (1 to 3) would be worth on a role with these attributes.
  static int getBuffEffectValue(uint32_t statusId, uint8_t level, const AttributeVO* attributes, int sourceValue,
                                uint8_t effect);

  /// Acts once; false when it has run out.
  bool apply();
  void exeApply(int effect);
  void exeEffect(BuffEffectType kind, int value);
  void generateEffectValue(int effect);
  /// An effect's value as it is shown: damage over time is negative.
  int getEffectValue(int effect) const;

  void updateRound();
  bool checkInvalid() const;
  /// Has run out at a round change.
  bool isInvalid() const { return invalid_; }
  int getRound() const { return round_; }
  uint16_t getMaxRound() const;

  int getType() const;
  /// Its carrier cannot attack.
  bool isStun() const { return buffType_ == kStun; }
  /// Acts whenever its carrier's attributes are rebuilt.
  bool isAttr() const;
  /// Acts at the start of its carrier's turn.
  bool isDOT() const;
  bool outlastsWave() const { return buffType_ == kLasting || buffType_ == kLastingAttribute; }

  BattleRole* getMaster() const { return master_; }
  uint32_t getLevel() const { return level_; }
  uint64_t getID() const { return id_; }
  void setID(uint64_t id) { id_ = id; }
  uint32_t getBuffCfgId() const { return buffCfgId_; }
  void setBuffCfgId(uint32_t id) { buffCfgId_ = id; }
  const SkillStatusCfg* getBuffCfg() const { return buffCfg_; }
  void setBuffCfg(const SkillStatusCfg* row) { buffCfg_ = row; }

 private:
  int64_t timesBattleRound(int value) const;

  BattleRole* master_ = nullptr;
  std::array<int, kEffectCount> effectValues_{};
  int buffType_ = -1;
  int round_ = 0;
  int sourceValue_ = 0;
  uint32_t level_ = 1;
  bool invalid_ = false;
  uint64_t id_ = 0;
  uint32_t buffCfgId_ = 0;
  const SkillStatusCfg* buffCfg_ = nullptr;
};

}  // namespace velmora
