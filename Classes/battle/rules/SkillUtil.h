#pragma once

#include <cstdint>

#include "Classes/battle/BattleTypes.h"
#include "Classes/config/records/SkillRecords.h"

namespace velmora {

class AttributeVO;

/// The `classify` of a skill row, which names what its value scales with. 1 to 27 are the attacker's attributes.
enum SkillClassify : int {
  kClassifyNone = 0,
  kClassifyStrike = 101,       ///< attack against defence; the only kind that can be critical
  kClassifyHeal = 102,         ///< attack
  kClassifySp = 103,           ///< the target's maximum hit points
  kClassifyMaxHpStrike = 104,  ///< the attacker's maximum hit points
  kClassifyShield = 202,       ///< likewise
};

/// Classifies 1 to this name the attacker's attribute of that number.
inline constexpr uint32_t kAttributeKinds = 27;

/// The two game options that the formulas weigh with.
struct DamageWeights {
  float defence = 0;
  float counter = 0;

  static DamageWeights fromOptions();
};

/// The formulas of damage and healing. The server computes the same, so each is single precision in the order written.
/// A target may be null; an id without a row is worth 0.
class SkillUtil {
 public:
  static int getSkillEffect(uint32_t skillId, uint8_t level, const AttributeVO* attacker, const AttributeVO* target);
  static int getSkillEffect(const SkillCfg& skill, uint8_t level, const AttributeVO* attacker,
                            const AttributeVO* target, const DamageWeights& weights);
  /// The plain damage of one hit, at least 1.
  static int getOriginDamage(const AttributeVO* attacker, const AttributeVO* target,
                             const DamageWeights& weights = DamageWeights::fromOptions());
  static int getCounterDamage(const AttributeVO* attacker, const AttributeVO* target,
                              const DamageWeights& weights = DamageWeights::fromOptions());

  static EffectKind getSkillActionEffect(uint32_t skillId);
  /// Asked at every attack: kept inline.
  static EffectKind getSkillActionEffect(const SkillCfg& skill) {
    switch (skill.getClassify()) {
      case kClassifyStrike:
      case kClassifyMaxHpStrike: return EffectKind::Damage;
      case kClassifyHeal: return EffectKind::Heal;
      case kClassifySp: return EffectKind::Sp;
      case kClassifyShield: return EffectKind::Shield;
      default:
        return skill.getClassify() >= 1 && skill.getClassify() <= static_cast<int>(kAttributeKinds)
                   ? EffectKind::Attribute
                   : EffectKind::None;
    }
  }

  /// An effect (1 to 3) of a status as that hero would apply it.
  static int getBuffEffect(uint32_t heroCid, uint32_t statusId, uint8_t level, const AttributeVO* attributes,
                           uint8_t effect);
};

/// The plain damage for attributes whose percentages count in hundredths.
int getOriginDamage(const AttributeVO* attacker, const AttributeVO* target);

}  // namespace velmora
