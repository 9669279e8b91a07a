// The turn loop: who acts next. Pursuits come first, then spells, then the sides' regular actions in turn.

#include <algorithm>
#include <ranges>

#include "Classes/battle/BattleLog.h"
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/battle/sim/BattleSimulation.h"

namespace velmora {
namespace {

// The queue must not be empty. The entry is copied out first because the pop destroys it.
template <class List>
typename List::value_type takeFront(List& queue) {
  const typename List::value_type front = queue.front();
  queue.pop_front();
  return front;
}

// Spells and pre-battle entries carry no target, so a null one is judged by the acting role alone.
bool involvesTheDead(const AttackInfo& entry) {
  return !entry.role->isAlive() || (entry.target && !entry.target->isAlive());
}

}  // namespace

// Takes at most one turn per call. The call that finds the round spent only raises roundOver_; the
// next one opens the new round and, unless that is spent as well, takes its first turn too.
void BattleSimulation::step() {
  if (isDecided()) return;
  if (!running_) {
    if (waveOver_) finishWave();
    return;
  }

  // The dead leave the formation first, because a new round fills its queues from it.
  ds_->removeDeadRoleFromFormation();
  if (checkResult()) return;
  updateAttackQueue();
  if (roundOver_) {
    if (phase_ == Phase::PreBattle) phase_ = Phase::Rounds;
    onRoundChange();
    roundOver_ = false;
  }
  if (isRoundSpent()) {
    roundOver_ = true;
    return;
  }
  checkSpAttack();
  takeTurn();
}

// Waiting spells do not keep a round open: only queued attacks do, and in Rounds the waiting
// actors as well. A round change does not clear spQueue_, so a spell left there can still be cast
// in the next round.
bool BattleSimulation::isRoundSpent() const {
  return attackQueue_.empty() && (phase_ != Phase::Rounds || (ownActors_.empty() && enemyActors_.empty()));
}

void BattleSimulation::takeTurn() {
  if (phase_ == Phase::PreBattle) {
    // The front exists: step() has found the round unspent, which in this phase means that
    // attackQueue_ holds an entry. Spells queued meanwhile wait for the regular rounds.
    currentActor_ = takeFront(attackQueue_).role;
    currentActor_->battlePreAttack();
  } else if (!attackQueue_.empty()) {
    runPursuit();
  } else if (!spQueue_.empty()) {
    castSpell();
  } else {
    takeRegularAction();
  }
}

void BattleSimulation::runPursuit() {
  const AttackInfo pursuit = takeFront(attackQueue_);
  currentActor_ = pursuit.role;
  // An entry of another type is dropped here, though it has used up this step.
  if (pursuit.type != ActionType::Pursue) return;
  pursuit.role->purAttack(pursuit.target);
  pursuedRoles_.push_back(pursuit.role);
}

void BattleSimulation::castSpell() {
  BattleRole* caster = currentActor_ = takeFront(spQueue_).role;
  if (caster->spAttack()) {
    // actionIndex_ moves only after a regular action, so spells cast between two such actions are
    // filed under the same index, in casting order.
    orders_[actionIndex_].push_back(caster->getID());
  } else if (caster->canAttack(ActionType::Spell)) {
    targetlessCasters_.push_back(caster);  // or it would be queued again at once, for ever
  }
}

void BattleSimulation::takeRegularAction() {
  currentActor_ = getNextActionRole();
  if (!currentActor_) return;
  combo_ = 0;
  lastActorSide_ = currentActor_->getSide();
  currentActor_->action();
  ++actionIndex_;
  // The action may have given the spells a target again, so casters set aside get another try from
  // the next step on.
  targetlessCasters_.clear();
}

// The sides alternate, but a side with nobody left yields its turn. With own A, B, C against enemy
// X and the own side first, the order is A, X, B, C. Null comes back only when both lists are
// empty.
BattleRole* BattleSimulation::getNextActionRole() {
  const BattleSide due = lastActorSide_ == BattleSide::None ? firstSide_ : BattleUtil::getOtherSide(lastActorSide_);
  const bool ownTurn = due == BattleSide::Own ? !ownActors_.empty() : enemyActors_.empty();
  RoleList& actors = ownTurn ? ownActors_ : enemyActors_;
  return actors.empty() ? nullptr : takeFront(actors);
}

void BattleSimulation::updateAttackQueue() {
  if (!spQueue_.empty()) {
    // Rage can drop between queueing and casting, so the cost is checked again; this also weeds
    // out what callbackSpellAtk queued without looking at rage.
    erase_if(spQueue_, [](const AttackInfo& spell) {
      return involvesTheDead(spell) || spell.role->getSp() < spell.role->getSpCost();
    });
  }
  if (!attackQueue_.empty()) erase_if(attackQueue_, involvesTheDead);
  // The waiting lines are filled with the living, so they can only hold the dead after a fall.
  if (ds_->getFalls() == fallsSeen_) return;
  fallsSeen_ = ds_->getFalls();
  erase_if(ownActors_, [](const BattleRole* role) { return !role->isAlive(); });
  erase_if(enemyActors_, [](const BattleRole* role) { return !role->isAlive(); });
}

void BattleSimulation::onRoundChange() {
  attackQueue_.clear();
  pursuedRoles_.clear();
  if (phase_ == Phase::Rounds) {
    startRound();
  } else if (phase_ == Phase::PreBattle) {
    createPreBattleAttackQueue();
    show(EnumDisplayType::Round);
  }
  resume();
}

void BattleSimulation::startRound() {
  ++round_;
  ++totalRound_;
  show(EnumDisplayType::Round);
  // Round 1 skips the update. Later it runs before the queues are built, so a role that
  // roundUpdate leaves dead gets no turn.
  if (round_ >= 2) {
    for (const auto& [id, role] : ds_->getRoleDict()) {
      if (role->isAlive()) role->roundUpdate(static_cast<int>(round_));
    }
  }
  ownActors_.clear();
  enemyActors_.clear();
  // None makes firstSide_ open each round, whoever acted last in the one before.
  lastActorSide_ = BattleSide::None;
  createActionQueue();
  if (log_) log_->printRound(static_cast<uint16_t>(totalRound_));
}

void BattleSimulation::createActionQueue() {
  for (const BattleSide side : {BattleSide::Own, BattleSide::Enemy}) {
    for (const auto& [position, role] : ds_->getRoleFormation(side)) {
      if (position <= kLastSlot && role->isAlive())
        (side == BattleSide::Own ? ownActors_ : enemyActors_).push_back(role);
    }
  }
}

void BattleSimulation::createPreBattleAttackQueue() {
  for (const BattleSide side : {firstSide_, BattleUtil::getOtherSide(firstSide_)}) {
    for (const auto& [position, role] : ds_->getRoleFormation(side)) {
      if (position <= kLastSlot) attackQueue_.push_back({ActionType::SubSkill, role});
    }
  }
}

bool BattleSimulation::canCastNow(const BattleRole& role) const {
  return role.getSp() >= role.getSpCost() && role.canAttack(ActionType::Spell) &&
         std::ranges::count(targetlessCasters_, &role) == 0;
}

void BattleSimulation::checkSpAttack() {
  const auto queueReady = [this](const BattleFormation& formation) {
    for (const auto& [position, role] : formation) {
      // Most roles lack the rage most of the time; that look is all that they cost.
      if (role->getSp() >= role->getSpCost() && canCastNow(*role)) pushSpAttack(role);
    }
  };
  // Without auto fight the own side is not queued here; callbackSpellAtk queues its spells, one
  // role at a time.
  if (autoFight_) queueReady(ds_->getRoleFormation(BattleSide::Own));
  queueReady(ds_->getRoleFormation(BattleSide::Enemy));
  if (!isWatched()) return;
  for (const BattleSide side : {BattleSide::Own, BattleSide::Enemy}) {
    for (const auto& [position, role] : ds_->getRoleFormation(side)) {
      if (role->isAlive()) presenter_->switchAngryEffect(*role, isInSpAttackQueue(role));
    }
  }
}

void BattleSimulation::pushSpAttack(BattleRole* role) {
  if (role && role->isAlive() && !isInSpAttackQueue(role)) spQueue_.push_back({ActionType::Spell, role});
}

bool BattleSimulation::isInSpAttackQueue(const BattleRole* role) const {
  return std::ranges::find(spQueue_, role, &AttackInfo::role) != spQueue_.end();
}

void BattleSimulation::reportAttack(const BattleAtk* attack) {
  BattleRole* target = attack->getMainBeenAtker();
  if (!target->isAlive() || attack->getPurStatus() == PursueStatus::None || attack->getPursueChain().empty()) return;

  const auto& chain = attack->getPursueChain();
  // Pushed to the front in reverse, so the chain keeps its own order ahead of what waits: chain A,
  // B before a queued C gives A, B, C.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) attackQueue_.push_front({ActionType::Pursue, *it, target});
  if (!isWatched()) return;
  std::vector<int> lit;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) lit.push_back(static_cast<int>((*it)->getID()));
  lit.push_back(static_cast<int>(target->getID()));
  show(EnumDisplayType::DarkIn, std::move(lit));
  show(EnumDisplayType::PursuePrepare, {static_cast<int>(attack->getAtker()->getType())});
  show(EnumDisplayType::PursueEffect, {1});
}

void BattleSimulation::pause(bool withScene) {
  running_ = false;
  if (withScene) presenter_->pauseScene();
}

void BattleSimulation::resume() {
  running_ = true;
  presenter_->resumeScene();
}

void BattleSimulation::setAutoFight(bool on) {
  // While locked, the mode can be switched neither on nor off.
  if (autoLocked_) return;
  autoFight_ = on;
  if (!on) return;
  for (const auto& [position, role] : ds_->getRoleFormation(BattleSide::Own))
    presenter_->resetAvatarFrame(role->getID());
}

void BattleSimulation::callbackSpellAtk(uint32_t roleId) {
  if (isDecided()) return;
  pushSpAttack(ds_->getRole(roleId));
  checkSpAttack();
}

}  // namespace velmora
