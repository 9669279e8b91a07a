#include "Classes/battle/BattleReplay.h"

#include "Classes/battle/sim/BattleRole.h"

namespace velmora {

bool BattleReplay::run(const BattleEntry& entry) {
  if (!load(entry)) return false;
  autoFight_ = false;
  return runToEnd() && getOrders() == reported_;
}

bool BattleReplay::confirms(EnumBattleResult result, uint32_t grade) const {
  if (result == EnumBattleResult::Lose && couldHaveTimedOut_) return grade == kFullGrade;
  return result == getResult() && grade == calcResultStar() && getOrders() == reported_;
}

void BattleReplay::onRoundChange() {
  BattleSimulation::onRoundChange();
  // The one action allowed beyond the last round may have gone on a spell that failed, which no order tells of.
  if (getRound() > getRoundLimit() && getOrders() == reported_) couldHaveTimedOut_ = true;
}

// A spell is cued both where a tap could have queued it, before the step, and where auto fight would have.

bool BattleReplay::checkResult() {
  cueNextSpell();
  return BattleSimulation::checkResult();
}

void BattleReplay::checkSpAttack() {
  BattleSimulation::checkSpAttack();
  cueNextSpell();
}

void BattleReplay::cueNextSpell() {
  if (getActionIndex() == idleIndex_) return;
  const auto due = reported_.find(getActionIndex());
  if (due == reported_.end()) {
    idleIndex_ = getActionIndex();
    return;
  }
  const auto done = getOrders().find(getActionIndex());
  const size_t castCount = done == getOrders().end() ? 0 : done->second.size();
  BattleRole* caster = castCount < due->second.size() ? ds_->getRole(due->second[castCount]) : nullptr;
  if (!caster || !(isInSpAttackQueue(caster) || (caster->isAlive() && canCastNow(*caster)))) return;

  erase_if(spQueue_, [caster](const AttackInfo& spell) { return spell.role == caster; });
  spQueue_.push_front({ActionType::Spell, caster});
}

}  // namespace velmora
