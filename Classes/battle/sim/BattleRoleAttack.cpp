// The attacks that a role makes, and its reactions to those that it takes.

#include "Classes/battle/BattleLog.h"
#include "Classes/battle/rules/Arithmetic.h"
#include "Classes/battle/rules/GenerateEnemyUtil.h"
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleBuff.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/battle/sim/BattleSimulation.h"

namespace velmora {
namespace {

constexpr int kSpPerNormalAttack = 25;  // to the attacker and to each target
constexpr int kSpPerFallenAlly = 10;
constexpr int kPreBattleWaitPerTarget = 100;  // milliseconds
/// Far beyond any chain that ends by itself: stops tables whose sub-skills form a loop.
constexpr int kMaxSubSkillDepth = 256;

/// When an active skill goes on to its own sub-skill: its row's `trigger_type`.
enum class FollowUp { Always = 0, OnKill = 1, OnSex = 2 };

// Returned as a float because passive triggers share one float argument, which for other kinds
// carries an HP ratio.
float sexOf(const BattleRole* role) { return static_cast<float>(role->getSex()); }

// A trigger value of 0 accepts either sex for the three kinds compared by sex; kinds not listed
// pass unconditionally. For LowHp the value is a percentage and the bound is included: 25 lets the
// passive fire at a ratio of 0.25 or below.
bool passesFilter(const SkillCfg& passive, PassiveTrigger kind, float value) {
  const int wanted = passive.getTrigger_value();
  switch (kind) {
    case PassiveTrigger::AfterHittingSex:
    case PassiveTrigger::Hit:
    case PassiveTrigger::BeforeNormalAttackTaken: return wanted == 0 || wanted == toAmount(value);
    case PassiveTrigger::LowHp: return !(value > static_cast<float>(wanted) / 100.0F);
    default: return true;
  }
}

// Judged after the hit has been applied, so OnKill sees whether this attack felled the target. For
// OnSex, a target whose sex is None matches whatever the row asks for.
bool followsUp(const SkillCfg& skill, const BattleRole& target) {
  switch (static_cast<FollowUp>(skill.getTrigger_type())) {
    case FollowUp::Always: return true;
    case FollowUp::OnKill: return !target.isAlive();
    case FollowUp::OnSex:
      return target.getSex() == EnumRoleSex::None || target.getSex() == EnumRoleSex{skill.getTrigger_value()};
  }
  // A trigger type outside the enum lands here and never continues the chain.
  return false;
}

}  // namespace

// False tells the caller that no attack came back: no spell skill, an attack that is forbidden or
// cooling down, no target, or a failed generation.
bool BattleRole::spAttack() {
  if (!use(ActionType::Spell, getSpSkill())) return false;
  showAllStatus();
  return true;
}

void BattleRole::purAttack(BattleRole* target) {
  if (!purSkill_) return;
  use(ActionType::Pursue, getPurSkill(), {target});
  showAllStatus();
}

void BattleRole::counterAttack(BattleRole* attacker) {
  use(ActionType::Counter, getSkill(), {attacker});
  showAllStatus();
}

// A null skill is accepted and yields no attack, so callers may pass a skill slot that is empty.
BattleAtk* BattleRole::use(ActionType type, const BattleSkill* skill, const RoleList& given) {
  return skill ? exeAttack(type, skill->getCfg(), skill->getLevel(), given) : nullptr;
}

// Permission and cooldown are checked before targets are sought, so a refused attack costs
// nothing. A skill that picks at random becomes one attack per pick, and the result is then that
// of the last pick; other skills strike all their targets in a single attack.
BattleAtk* BattleRole::exeAttack(ActionType type, const SkillCfg* skill, uint16_t level, const RoleList& given) {
  if (!canAttack(type, skill->getId()) || isCoolingDown(skill->getId())) return nullptr;
  RoleList targets;
  getBeenAtkers(type, skill, targets, given);
  if (targets.empty()) return nullptr;
  if (!GenerateEnemyUtil::picksAtRandom(*skill)) return exeOneAttack(type, skill, level, targets, false, 0, 0);

  BattleAtk* last = nullptr;
  const int picks = static_cast<int>(targets.size());
  // The target list is fixed before the first pick and is not redrawn when an earlier pick changes
  // the field. With three picks, the indices 0, 1 and 2 let exeOneAttack tell the first from the
  // last.
  for (int pick = 0; pick < picks; ++pick) last = exeOneAttack(type, skill, level, {targets[pick]}, true, pick, picks);
  return last;
}

void BattleRole::getBeenAtkers(ActionType type, const SkillCfg* skill, RoleList& targets, const RoleList& given) {
  // A pursuit or counter is bound to the role it answers, so it takes the first given role and
  // skips the usual target choice. With nobody given, the list stays empty and exeAttack gives up.
  if (type != ActionType::Pursue && type != ActionType::Counter) {
    GenerateEnemyUtil::getBeenAtkers(this, skill, targets, given);
  } else if (!given.empty()) {
    targets.push_back(given.front());
  }
}

// Carries one attack through in a fixed order: passives that come before it, generation, costs,
// effects, display, then reactions. Reactions can start further attacks through this same method,
// so the state of this one must be settled before they run.
BattleAtk* BattleRole::exeOneAttack(ActionType type, const SkillCfg* skill, uint16_t level, const RoleList& targets,
                                    bool random, int index, int count) {
  // These hooks come before generation, so whatever their passives change is already in place when
  // the attack is worked out. Attacks that do no damage skip them.
  if (SkillUtil::getSkillActionEffect(*skill) == EffectKind::Damage) {
    onAttackBefore(type);
    for (BattleRole* target : targets) target->onBeenAttackBefore(this, type);
  }

  BattleAtk* attack = ds_->createBattleAtk();
  attack->setBeenAtkers(targets);
  attack->setIsRandomAtk(random);
  // A series of random picks may start a pursuit from its first pick alone, otherwise one action
  // could open several chains.
  attack->setCanCreatePursue(!random || index == 0);
  // On failure nothing has been paid yet: no cooldown, no SP, no log entry.
  if (!attack->generate(type, this, skill, level)) return nullptr;
  // In a random series the attacker returns after the last pick, at index 2 of 3 for example. Any
  // other attack returns at once unless a counter is due.
  attack->setNeedGoBack(random ? index == count - 1 : !attack->getCounter());

  BattleSimulation& battle = getBattle();
  // Set before the reactions, so a chain that leads back to this skill finds it cooling down.
  if (skill->getCd() != 0) setCooldown(skill->getId(), skill->getCd());
  if (BattleLog* log = battle.getLog()) log->printAtk(attack);
  // The negated cost spends SP; a normal attack then earns some back.
  gainSp(-skill->getAnger());
  if (type == ActionType::Normal) gainSp(kSpPerNormalAttack);
  applyToTargets(*attack);
  if (BattleLog* log = battle.getLog()) log->printAtkResult(attack);

  // The record is pushed and the pursuit reported before reactions run, which keeps this attack
  // ahead of the counters and sub-skills it provokes.
  if (battle.isWatched()) showAttack(*attack);
  battle.reportAttack(attack);
  runReactions(*attack);
  return attack;
}

// Two passes: every target takes its HP change before any buff is attached, so a buff given to one
// target cannot alter what another takes from the same attack.
void BattleRole::applyToTargets(BattleAtk& attack) {
  for (BattleRole* target : attack.getBeenAtkers()) target->beenAttack(&attack);
  for (BattleRole* target : attack.getBeenAtkers()) {
    const BattleAtk::BuffList* buffs = attack.getBuff(target);
    if (!buffs) continue;
    for (BattleBuff* buff : *buffs) target->attachBuff(buff);
  }
}

// The order of the records is the order of the show: darken, lasting effects, the attack, the
// frame update, an optional wait, then light again.
void BattleRole::showAttack(BattleAtk& attack) {
  using enum EnumDisplayType;
  const RoleList& targets = attack.getBeenAtkers();
  const bool darkens = preBattle_ || attack.getType() == ActionType::Spell;
  const bool endsChain = attack.getType() == ActionType::Pursue && attack.getPurStatus() == PursueStatus::None;

  if (darkens) {
    // The attacker's id comes first in the parameters, followed by those of the targets.
    DisplayData spotlight{.type = DarkIn, .params = {static_cast<int>(id_)}};
    for (const BattleRole* target : targets) spotlight.params.push_back(static_cast<int>(target->getID()));
    ds_->pushDisplayData(std::move(spotlight));
  }
  if (attack.getType() == ActionType::Normal) showBuffEffects(&BattleBuff::isDOT);
  ds_->pushDisplayData({.type = Attack, .attack = &attack});
  if (attack.getMainBeenAtker() != this) {
    ds_->pushDisplayData({.type = side_ == BattleSide::Own ? OneFrame : OneBar, .role = this});
  }
  // Three targets give a wait of 300 milliseconds.
  if (preBattle_ && attack.getSklCfg()->getRoledisplay() >= 1) {
    ds_->pushDisplayData({.type = Wait, .params = {kPreBattleWaitPerTarget * static_cast<int>(targets.size())}});
  }
  // A pursuit that ends its chain also clears the effect and the darkness, even though it did not
  // darken the scene itself.
  if (darkens || endsChain) {
    ds_->pushDisplayData({.type = PursueEffect, .params = {0}});
    ds_->pushDisplayData({DarkOut});
  }
}

// Each target gets one outcome: dodged, fell, or survived the hit. The attacker's own follow-up
// comes last, after any counter.
void BattleRole::runReactions(BattleAtk& attack) {
  for (BattleRole* target : attack.getBeenAtkers()) {
    if (!attack.getHit(target)) {
      target->onDodge(&attack);
    } else if (!target->isAlive()) {
      target->onDie(&attack);
    } else {
      target->onBeenAttackAfter(&attack);
      // Needs a main target that was hit and still lives, so a dodge or a death cancels the
      // counter.
      if (attack.getCounter() && target == attack.getMainBeenAtker()) target->counterAttack(this);
    }
  }
  onAttackAfter(&attack);
}

// SP for a normal attack is granted before the aftermath is recorded, so the recorded SP includes
// it. The HP change must come after, because the record starts from the HP before the hit.
void BattleRole::beenAttack(BattleAtk* attack) {
  if (attack->getType() == ActionType::Normal) gainSp(kSpPerNormalAttack);
  if (getBattle().isWatched()) recordAftermath(*attack);

  const int amount = attack->getDamage(id_);
  switch (attack->getEffectKind()) {
    case EffectKind::Heal: updateHp(hp_ + amount); break;
    case EffectKind::Damage: updateHp(hp_ - amount); break;
    case EffectKind::Sp: gainSp(amount); break;
    case EffectKind::Shield:
      // A new shield replaces the previous one; the amounts do not add up.
      absorbSklCId_ = attack->getSklCfg()->getId();
      absorbDamage_ = amount;
      break;
    default: break;  // acts through its buffs alone
  }
  if (BattleLog* log = getBattle().getLog(); log && attack->getHit(id_)) log->printPureAtk(attack, this);
}

void BattleRole::recordAftermath(BattleAtk& attack) const {
  // Draws from the display stream, so watching a battle does not shift the draws that decide it.
  attack.generateSplitDamage(id_, *getBattle().getRandShow());
  const EffectKind kind = attack.getEffectKind();

  std::vector<int64_t> hpByPiece;
  if (kind == EffectKind::Heal || kind == EffectKind::Damage) {
    int64_t hp = hp_;
    // Keeps a running total: from 100 HP, damage pieces of 30 and 20 record 70 and 50. These
    // values are not clamped here.
    for (const int64_t piece : *attack.getDamageList(id_)) {
      hp += kind == EffectKind::Heal ? piece : -piece;
      hpByPiece.push_back(hp);
    }
  } else {
    hpByPiece.push_back(hp_);
  }
  // Widened to 64 bits before adding, so the sum cannot overflow an int.
  const int sp = kind == EffectKind::Sp ? toAmount(int64_t{sp_} + attack.getDamage(id_)) : sp_;
  attack.recordAftermath(id_, std::move(hpByPiece), attr_.getMaxHP(), sp);
}

// The sub-skill takes the level of the skill that leads to it. The chance is rolled before its row
// is looked up, so a missing row still uses up the roll.
BattleAtk* BattleRole::exeSubSkill(const SkillCfg* skill, uint16_t level, const RoleList& roles) {
  if (!skill || skill->getSubskill_id() == 0 || subSkillDepth_ >= kMaxSubSkillDepth) return nullptr;
  const int chance = chanceAtLevel(skill->getTrigger_param2(), skill->getTrigger_param1(), level);
  if (!roll(getBattle().getRandSubSkill(), chance)) return nullptr;
  const auto* subSkill = cfgRow<SkillCfg>(skill->getSubskill_id());
  if (!subSkill) return nullptr;

  // The attack's reactions can call exeSubSkill on this role again before exeAttack returns, so
  // the depth is raised around the call and must be lowered on the way out.
  ++subSkillDepth_;
  BattleAtk* attack = exeAttack(ActionType::SubSkill, subSkill, level, roles);
  --subSkillDepth_;
  return attack;
}

// The passive does not strike by itself; it launches its sub-skill. No roles are handed on, so
// target choice falls to the sub-skill's own rules.
BattleAtk* BattleRole::firePassSkl(PassiveTrigger kind, float value) {
  const BattleSkill* passive = getPassSkl(kind);
  if (!passive || !passesFilter(*passive->getCfg(), kind, value)) return nullptr;
  return exeSubSkill(passive->getCfg(), passive->getLevel(), {});
}

void BattleRole::onAttackBefore(ActionType type) {
  if (type == ActionType::Normal) triggerPassiveSkl(PassiveTrigger::LowHp, getHpRatio());
}

void BattleRole::onBeenAttackBefore(BattleRole* attacker, ActionType type) {
  if (type == ActionType::Spell) triggerPassiveSkl(PassiveTrigger::BeforeSpellTaken, sexOf(attacker));
  if (type == ActionType::Normal) triggerPassiveSkl(PassiveTrigger::BeforeNormalAttackTaken, sexOf(attacker));
}

void BattleRole::onBeenAttackAfter(BattleAtk* attack) {
  // Heals, SP gifts, shields and pure buffs set off no hit passives.
  if (attack->getEffectKind() != EffectKind::Damage) return;
  if (attack->getType() == ActionType::Normal) triggerPassiveSkl(PassiveTrigger::HitByNormalAttack);
  triggerPassiveSkl(PassiveTrigger::Hit, sexOf(attack->getMainBeenAtker()));
}

void BattleRole::onDodge(BattleAtk* attack) {
  if (!attack->getHit(id_)) triggerPassiveSkl(PassiveTrigger::Dodged);
}

// Sub-skills pass through here too, which is how a chain goes on from one row to the next.
void BattleRole::onAttackAfter(BattleAtk* attack) {
  if (attack->getEffectKind() != EffectKind::Damage) return;
  const ActionType type = attack->getType();
  const BattleRole* target = attack->getMainBeenAtker();

  if (type == ActionType::Normal) {
    triggerPassiveSkl(PassiveTrigger::AfterNormalAttack);
    triggerPassiveSkl(PassiveTrigger::AfterNormalAttackToo);
  }
  if (type == ActionType::Normal || type == ActionType::Spell) {
    triggerPassiveSkl(PassiveTrigger::AfterHittingSex, sexOf(target));
  }
  // The condition looks at the main target alone, but the sub-skill is offered all the targets. If
  // a different target falls, an OnKill row does not continue.
  if (followsUp(*attack->getSklCfg(), *target)) {
    exeSubSkill(attack->getSklCfg(), attack->getSklLevel(), attack->getBeenAtkers());
  }
}

// A death without an attack behind it gives the allies no SP.
void BattleRole::onDie(BattleAtk* attack) {
  if (!attack) return;
  for (const auto& [position, ally] : ds_->getRoleFormation(side_)) {
    if (ally != this && ally->isAlive()) ally->gainSp(kSpPerFallenAlly);
  }
}

}  // namespace velmora
