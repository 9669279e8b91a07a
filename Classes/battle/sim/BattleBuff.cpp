/*
 * Turns a status row into a timed effect on one role. init values the three effects once and
 * stores the results; apply later acts them out through exeEffect, which changes the owner's hit
 * points, skill points or attributes. updateRound ages the status, and both it and apply ask
 * checkInvalid whether the rounds are used up. A value is linear in the level and in a base that
 * effectBase picks by kind. init must have succeeded before the status is applied, because row and
 * owner are then read without a check.
 */
#include "Classes/battle/sim/BattleBuff.h"

#include "Classes/battle/BattleLog.h"
#include "Classes/battle/rules/Arithmetic.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/Options.h"

namespace velmora {
namespace {

/// One of the three effects of a status row.
struct StatusEffect {
  BuffEffectType kind = BuffEffectType::None;
  float constant = 0;
  float constantPerLevel = 0;
  float coefficient = 0;
  float coefficientPerLevel = 0;

  // With constant 10 and 5 per level, coefficient 0.2 and 0.01 per level, level 3 on a base of
  // 1000 gives 25 + 1000 * 0.23 = 255. Level 1 already includes one step. The sums are in float,
  // so regrouping the terms may round differently.
  int valueAt(uint32_t level, int64_t base) const {
    if (kind == BuffEffectType::None) return 0;
    const auto steps = static_cast<float>(level);
    return toAmount((constant + steps * constantPerLevel) +
                    static_cast<float>(base) * (coefficient + coefficientPerLevel * steps));
  }
};

// A number outside 1 to 3 gives an effect of kind None, which is worth 0 and does nothing.
StatusEffect statusEffect(const SkillStatusCfg& row, int number) {
  switch (number) {
    case 1:
      return {BuffEffectType{row.getEffect1()}, row.getEffect1_constant1(), row.getEffect1_constant2(),
              row.getEffect1_coefficient1(), row.getEffect1_coefficient2()};
    case 2:
      return {BuffEffectType{row.getEffect2()}, row.getEffect2_constant1(), row.getEffect2_constant2(),
              row.getEffect2_coefficient1(), row.getEffect2_coefficient2()};
    case 3:
      return {BuffEffectType{row.getEffect3()}, row.getEffect3_constant1(), row.getEffect3_constant2(),
              row.getEffect3_coefficient1(), row.getEffect3_coefficient2()};
    default: return {};
  }
}

// Kinds in this range double as AttributeEnum numbers, which is what lets exeEffect cast one to
// the other.
bool changesAttribute(BuffEffectType kind) {
  return kind >= BuffEffectType::FirstAttribute && kind <= BuffEffectType::LastAttribute;
}

/// What an effect's value scales with.
int64_t effectBase(BuffEffectType kind, const AttributeVO& current, const AttributeVO& base, int sourceValue,
                   int spMax) {
  using enum BuffEffectType;
  // Attribute kinds scale with the base value, so one status does not grow on the bonus of
  // another. Heal scales with the attack of the role that bears the status, because
  // generateEffectValue passes the owner's attributes.
  switch (kind) {
    case Damage: return sourceValue;
    case Heal:
    case GrowAttack: return current.getAttack();
    case GrowDefence: return current.getDefence();
    case Sp: return spMax;
    case MaxHpDamage:
    case RisingDamage: return current.getMaxHP();
    default: return changesAttribute(kind) ? base.getValue(static_cast<uint32_t>(kind)) : 0;
  }
}

int raisedBy(int64_t current, int value) { return toAmount(std::max<int64_t>(0, current + value)); }

// addData takes a difference, so the floor at 0 has to be turned back into one. An attribute of 50
// changed by -80 would end at 0, and -50 is added.
void raiseAttribute(AttributeVO& attributes, AttributeEnum id, int value) {
  const int64_t current = attributes.getValue(id);
  attributes.addData(id, toAmount(raisedBy(current, value) - current));
}

}  // namespace

std::unique_ptr<BattleBuff> BattleBuff::create(uint32_t statusId, uint32_t level, BattleRole* owner, int sourceValue) {
  auto buff = std::make_unique<BattleBuff>();
  if (!buff->init(statusId, level, owner, sourceValue)) buff.reset();
  return buff;
}

// On failure master_ stays null, so the object must be thrown away and not applied.
bool BattleBuff::init(uint32_t statusId, uint32_t level, BattleRole* owner, int sourceValue) {
  buffCfg_ = cfgRow<SkillStatusCfg>(statusId);
  if (!buffCfg_) return false;
  buffCfgId_ = statusId;
  sourceValue_ = sourceValue;
  level_ = level;
  if (!owner || !owner->isAlive()) return false;

  master_ = owner;
  buffType_ = buffCfg_->getType();
  // Valuing reads the owner, the level and the source value, so it comes after they are set. Later
  // changes to the owner's attributes do not alter the stored values.
  for (int effect = 1; effect <= kEffectCount; ++effect) generateEffectValue(effect);
  return true;
}

int BattleBuff::getBuffEffectValue(uint32_t statusId, uint8_t level) {
  return rules::statusEffectPercent(statusId, level);
}

int BattleBuff::getBuffEffectValue(uint32_t statusId, uint8_t level, const AttributeVO* attributes, int sourceValue,
                                   uint8_t effect) {
  const auto* row = cfgRow<SkillStatusCfg>(statusId);
  if (!row) return 0;
  // The same attributes serve as current and as base, and the maxsp option stands in for a role's
  // own maximum. They must not be null once the row is found.
  const StatusEffect terms = statusEffect(*row, effect);
  return terms.valueAt(level, effectBase(terms.kind, *attributes, *attributes, sourceValue, rules::optionInt("maxsp")));
}

void BattleBuff::generateEffectValue(int effect) {
  const StatusEffect terms = statusEffect(*buffCfg_, effect);
  // A number outside 1 to 3 also ends here, before it could index past effectValues_.
  if (terms.kind == BuffEffectType::None) return;
  effectValues_[effect - 1] = terms.valueAt(
      level_,
      effectBase(terms.kind, *master_->getAttr(), *master_->getOriginAttr(), sourceValue_, master_->getSpMax()));
}

bool BattleBuff::apply() {
  // A status whose row gives 0 rounds has run out from the start and never acts.
  if (checkInvalid()) return false;
  for (int effect = 1; effect <= kEffectCount; ++effect) exeApply(effect);
  if (BattleLog* log = master_->getBattle().getLog()) log->printPureBuffEffect(this);
  return true;
}

void BattleBuff::exeApply(int effect) {
  const BuffEffectType kind = statusEffect(*buffCfg_, effect).kind;
  if (kind != BuffEffectType::None) exeEffect(kind, effectValues_[effect - 1]);
}

void BattleBuff::exeEffect(BuffEffectType kind, int value) {
  using enum BuffEffectType;
  AttributeVO& current = *master_->getAttr();
  // The loss stops at 0 hit points: 30 less 80 is passed on as 0, not -50.
  const auto loseHp = [this](int64_t amount) { master_->updateHp(std::max<int64_t>(0, master_->getHp() - amount)); };
  switch (kind) {
    case Damage:
    case MaxHpDamage: return loseHp(value);
    case RisingDamage: return loseHp(timesBattleRound(value));
    case Heal: return master_->updateHp(master_->getHp() + value);
    case Sp: return master_->setSp(raisedBy(master_->getSp(), value));
    case GrowAttack:
      // The base takes over the whole current figure after the raise, so an attribute effect
      // valued later scales with the higher base.
      raiseAttribute(current, AttributeEnum::Attack, value);
      return master_->getOriginAttr()->setAttack(current.getAttack());
    case GrowDefence:
      raiseAttribute(current, AttributeEnum::Defence, value);
      return master_->getOriginAttr()->setDefence(current.getDefence());
    default:
      // A kind that is neither listed above nor an attribute, such as 1 or 28, changes nothing.
      if (changesAttribute(kind)) raiseAttribute(current, static_cast<AttributeEnum>(kind), value);
  }
}

// A Damage value of 50 reads as -50 on an over-time or lasting status and as 50 on other types.
// RisingDamage of 40 in the battle's round 3 reads as -120, matching what exeEffect would take.
// Healing keeps its sign.
int BattleBuff::getEffectValue(int effect) const {
  using enum BuffEffectType;
  const BuffEffectType kind = statusEffect(*buffCfg_, effect).kind;
  if (kind == None) return 0;

  const int value = effectValues_[effect - 1];
  if (buffType_ != kOverTime && buffType_ != kLasting) return value;
  if (kind == RisingDamage) return toAmount(-timesBattleRound(value));
  // Widened before the minus, since the lowest int has no positive counterpart.
  return kind == Damage || kind == MaxHpDamage ? toAmount(-int64_t{value}) : value;
}

int64_t BattleBuff::timesBattleRound(int value) const { return int64_t{value} * master_->getBattle().getTotalRound(); }

void BattleBuff::updateRound() {
  // With 2 rounds in the row, the first update leaves round_ at 1 and the status valid; the second
  // reaches 2 and ends it.
  ++round_;
  if (checkInvalid()) invalid_ = true;
}

bool BattleBuff::checkInvalid() const { return round_ >= buffCfg_->getRound(); }

uint16_t BattleBuff::getMaxRound() const { return static_cast<uint16_t>(buffCfg_->getRound()); }

// Reads the row, while isStun and outlastsWave use the copy that init took. setBuffCfg changes the
// row alone.
int BattleBuff::getType() const { return buffCfg_ ? buffCfg_->getType() : -1; }

bool BattleBuff::isAttr() const {
  const BuffEffectType first{buffCfg_->getEffect1()};
  return buffType_ == kAttribute || buffType_ == kStun || buffType_ == kLastingAttribute ||
         first == BuffEffectType::GrowAttack || first == BuffEffectType::GrowDefence;
}

// As in isAttr, only the first effect counts beside the type, so a MaxHpDamage in second place
// does not qualify. A status can satisfy both tests.
bool BattleBuff::isDOT() const {
  const BuffEffectType first{buffCfg_->getEffect1()};
  return buffType_ == kOverTime || first == BuffEffectType::MaxHpDamage || first == BuffEffectType::RisingDamage;
}

}  // namespace velmora
