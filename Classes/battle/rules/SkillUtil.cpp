/*
 * Works out what a skill, a plain hit or a counter is worth from the attributes of both sides. A
 * skill's `classify` picks the base value, the level scales the row's constants and coefficients,
 * and the result becomes a whole amount. Strikes and counters share one attack against defence
 * formula, weighted by two game options that a caller can fetch once and pass in. The order of the
 * steps and the points of rounding are part of the result.
 */
#include "Classes/battle/rules/SkillUtil.h"

#include "Classes/battle/rules/Arithmetic.h"
#include "Classes/battle/sim/BattleBuff.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/vo/AttributeVO.h"

namespace velmora {
namespace {

// However far the percentages reduce a strike, a tenth of it remains: a reduction of 95% with no
// amplification would give 0.05 and is raised to 0.1.
constexpr float kLeastDamageFactor = 0.1F;

// `scale` is the rate that stands for one whole: at scale 100, a rate of 25 gives 1.25 here and
// 0.75 from `minusRate`.
float plusRate(int rate, float scale) { return static_cast<float>(rate) / scale + 1.0F; }
float minusRate(int rate, float scale) { return 1.0F - static_cast<float>(rate) / scale; }

// Widened before the subtraction, which could overflow an int. The result is negative when the
// target's reduction is the larger.
int flatBonus(const AttributeVO& attacker, const AttributeVO& target) {
  return static_cast<int>(int64_t{attacker.getAmplifyDamage()} - target.getReducesDamage());
}

/// Attack against defence, scaled by both sides' percentages, before the flat bonus.
float scaledStrike(const AttributeVO& attacker, const AttributeVO& target, float defenceWeight, float scale,
                   float leastStrike) {
  const float attack = static_cast<float>(attacker.getAttack()) * plusRate(attacker.getAttack_Percent(), scale);
  const float defence = defenceWeight * static_cast<float>(target.getDefence()) *
                        plusRate(target.getDefence_Percent(), scale) * minusRate(attacker.getIgnoreDefence(), scale);
  const float factor =
      plusRate(attacker.getAmplifyDamage_Percent(), scale) * minusRate(target.getReducesDamage_Percent(), scale);
  // The least strike applies before the factor, so the product can still fall below it. At scale
  // 100, attack 200 with 10% more is 220; defence 100 at weight 0.5 with 20% ignored is 40. The
  // remaining 180 times 1.2 * 0.5 gives 108.
  return std::max(leastStrike, attack - defence) * std::max(kLeastDamageFactor, factor);
}

// The header repeats the number, as it only declares `AttributeVO`. If the two differed,
// `getSkillActionEffect` and `skillBase` would disagree on which classifies name an attribute.
static_assert(kAttributeKinds == AttributeVO::kCount);

bool namesAttribute(int classify) { return classify >= 1 && classify <= static_cast<int>(AttributeVO::kCount); }

/// Hit points enter as their low 32 bits.
int skillBase(int classify, const AttributeVO& attacker, const AttributeVO* target, const DamageWeights& weights) {
  switch (classify) {
    case kClassifyStrike: return SkillUtil::getOriginDamage(&attacker, target, weights);
    case kClassifyHeal: return attacker.getAttack();
    case kClassifySp: return static_cast<int>((target ? *target : attacker).getMaxHP());
    case kClassifyMaxHpStrike:
    case kClassifyShield: return static_cast<int>(attacker.getMaxHP());
    default: return namesAttribute(classify) ? static_cast<int>(attacker.getValue(static_cast<uint32_t>(classify))) : 0;
  }
}

}  // namespace

// Looks both options up at each call; whoever computes many values should keep the result and pass
// it on.
DamageWeights DamageWeights::fromOptions() {
  return {rules::optionFloat("attackparameter"), rules::optionFloat("counterparameter")};
}

int SkillUtil::getSkillEffect(uint32_t skillId, uint8_t level, const AttributeVO* attacker, const AttributeVO* target) {
  const auto* skill = cfgRow<SkillCfg>(skillId);
  return skill ? getSkillEffect(*skill, level, attacker, target, DamageWeights::fromOptions()) : 0;
}

int SkillUtil::getSkillEffect(const SkillCfg& skill, uint8_t level, const AttributeVO* attacker,
                              const AttributeVO* target, const DamageWeights& weights) {
  // Comes before the attacker is dereferenced; every other classify needs one that is not null.
  if (skill.getClassify() == kClassifyNone) return 0;

  const auto base = static_cast<float>(skillBase(skill.getClassify(), *attacker, target, weights));
  const auto steps = static_cast<float>(level);
  // The constant part becomes a whole amount before the base is added, and the sum is converted
  // again. Merging the two steps could change the result.
  const auto constant = static_cast<float>(toAmount(skill.getConstant1() + steps * skill.getConstant2()));
  const float coefficient = skill.getCoefficient1() + steps * skill.getCoefficient2();
  const int value = toAmount(constant + base * coefficient);
  // Only damage has a minimum of 1; healing and the other effects may come out as 0.
  return getSkillActionEffect(skill) == EffectKind::Damage ? std::max(1, value) : value;
}

int SkillUtil::getOriginDamage(const AttributeVO* attacker, const AttributeVO* target, const DamageWeights& weights) {
  static constexpr AttributeVO kDefenceless;
  const AttributeVO& defender = target ? *target : kDefenceless;
  const float strike = scaledStrike(*attacker, defender, weights.defence, kRateScale, 1.0F);
  // The flat bonus is added after the percentages, so they do not scale it. It may lower the
  // strike, which is why the minimum is applied last.
  return std::max(1, toAmount(strike + static_cast<float>(flatBonus(*attacker, defender))));
}

int SkillUtil::getCounterDamage(const AttributeVO* attacker, const AttributeVO* target, const DamageWeights& weights) {
  // Starts from the finished whole damage, not from the unrounded strike. An origin of 80, a
  // weight of 0.5 and a rate of a quarter of `kRateScale` give 80 * 0.5 * 1.25 = 50.
  const auto origin = static_cast<float>(getOriginDamage(attacker, target, weights));
  return std::max(1, toAmount(origin * weights.counter * plusRate(attacker->getCounterDamage(), kRateScale)));
}

EffectKind SkillUtil::getSkillActionEffect(uint32_t skillId) {
  const auto* skill = cfgRow<SkillCfg>(skillId);
  return skill ? getSkillActionEffect(*skill) : EffectKind::None;
}

int SkillUtil::getBuffEffect(uint32_t heroCid, uint32_t statusId, uint8_t level, const AttributeVO* attributes,
                             uint8_t effect) {
  const auto* hero = cfgRow<RoleCfg>(heroCid);
  if (!hero) return 0;
  // The hero's normal attack at the same level, valued without a target, is the blow that the
  // status effect can build on.
  const int blow = getSkillEffect(hero->getAttack_skill(), level, attributes, nullptr);
  return BattleBuff::getBuffEffectValue(statusId, level, attributes, blow, effect);
}

// Differs from the member of the same name: the target must not be null, the least strike is 0.1,
// and a negative flat bonus counts as 0. With 30 amplified and 50 reduced, the member takes off 20
// and this one nothing.
int getOriginDamage(const AttributeVO* attacker, const AttributeVO* target) {
  const float strike = scaledStrike(*attacker, *target, DamageWeights::fromOptions().defence, 100.0F, 0.1F);
  return std::max(1, toAmount(strike + static_cast<float>(std::max(0, flatBonus(*attacker, *target)))));
}

}  // namespace velmora
