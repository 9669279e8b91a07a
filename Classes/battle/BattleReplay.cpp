#include "Classes/battle/BattleReplay.h"

#include "Classes/battle/sim/BattleRole.h"

namespace velmora {

bool BattleReplay::run(const BattleEntry& entry) {
  if (!load(entry)) return false;
  autoFight_ = false;
  idleIndex_ = dueIndex_ = UINT32_MAX;
  next_ = reported_.begin();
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
  const uint32_t index = getActionIndex();
  if (index == idleIndex_) return;
  // Asked for at every step: the orders of the action under way are looked up once.
  if (index != dueIndex_) {
    // Actions only count up, so the orders are walked once.
    dueIndex_ = index;
    while (next_ != reported_.end() && next_->first < index) ++next_;
    due_ = next_ != reported_.end() && next_->first == index ? next_ : reported_.end();
    cuedCount_ = SIZE_MAX;
    if (due_ == reported_.end()) {
      idleIndex_ = index;
      return;
    }
  }
  // What was cast in this action so far: the orders grow at their end, with the index of the action under way.
  const SpellOrders& orders = getOrders();
  const size_t castCount =
      !orders.empty() && (orders.end() - 1)->first == index ? (orders.end() - 1)->second.size() : 0;
  if (castCount >= due_->second.size()) {
    idleIndex_ = index;  // all cast: nothing more is due until the next action
    return;
  }
  if (castCount != cuedCount_) {
    cuedCount_ = castCount;
    cuedCaster_ = ds_->getRole(due_->second[castCount]);
  }
  BattleRole* caster = cuedCaster_;
  if (!caster || (!spQueue_.empty() && spQueue_.front().role == caster)) return;
  if (!(isInSpAttackQueue(caster) || (caster->isAlive() && canCastNow(*caster)))) return;

  erase_if(spQueue_, [caster](const AttackInfo& spell) { return spell.role == caster; });
  spQueue_.push_front({ActionType::Spell, caster});
}

}  // namespace velmora
