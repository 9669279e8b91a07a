// A role's set-up, skills, buffs and turns. Its attacks and reactions are in BattleRoleAttack.cpp.

#include "Classes/battle/sim/BattleRole.h"

#include <algorithm>

#include "Classes/battle/rules/Arithmetic.h"
#include "Classes/battle/sim/BattleBuff.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/Options.h"

namespace velmora {

void BattleRole::link(uint32_t cid, int sex, int displayId) {
  cid_ = cid;
  sex_ = EnumRoleSex{sex};
  displayCfg_ = cfgRow<RoledisplayCfg>(displayId);
}

void BattleRole::fillFromTables(int attributeId, int level) {
  fillAttrWithAttrCfg(cfgRow<AttributeCfg>(attributeId));
  spMax_ = rules::optionInt("maxsp");
  level_ = level;
  // Has to follow the filling: `applyBuffsRoundEnd` copies the base over the current attributes,
  // and an older base would undo the values from the row.
  backup();
}

// Without a row all values stay as they were. Hit and skill points are set directly here, with no
// cap applied.
void BattleRole::fillAttrWithAttrCfg(const AttributeCfg* row) {
  if (!row) return;
  sp_ = row->getSp();
  hp_ = row->getHp();
  noteFall();
  attr_.setMaxHP(row->getHp());
  attr_.setAttack(row->getAttack());
  attr_.setDefence(row->getDefence());
  attr_.setHitChance(row->getHit());
  attr_.setDodgeChance(row->getDodge());
  attr_.setCritChance(row->getCrit());
  attr_.setCounterChance(row->getCounter());
  attr_.setToughChance(row->getTough());
  attr_.setAmplifyDamage(row->getDamageup());
  attr_.setReducesDamage(row->getDamagedown());
  attr_.setAmplifyDamage_Percent(row->getDamageup_percent());
  attr_.setReducesDamage_Percent(row->getDamagedown_percent());
  attr_.setIgnoreDefence(row->getIgnoredefence());
  attr_.setCritMultiple(row->getCrittimes());
  attr_.setCounterDamage(row->getCounterpercent());
  attr_.setFloatResistance(row->getFloatresistance());
  attr_.setFallingResistance(row->getFallresistance());
  attr_.setRepulseResistance(row->getBackresistance());
  attr_.setDisablingResistance(row->getHurtresistance());
  attr_.setBrandResistance(row->getBrandresistance());
  attr_.setControlResistance(row->getControlresistance());
  attr_.setDotResistance(row->getDotresistance());
  attr_.setOtherResistance(row->getOtherresistance());
}

const std::string& BattleRole::getName() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNameless;
  if (const RoleCfg* hero = getHeroCfg()) return hero->getName();
  return getMonsterCfg() ? getMonsterCfg()->getName() : kNameless;
}

// Needs `setDS` to have been called, whereas `noteFall` also works for a role without a store.
BattleSimulation& BattleRole::getBattle() const { return ds_->getBattle(); }

void BattleRole::updateHp(int64_t hp) {
  // Only the top is capped: with a maximum of 1000, 1050 becomes 1000, while -30 stays -30 and is
  // noted as a fall.
  hp_ = std::min(attr_.getMaxHP(), hp);
  noteFall();
}

void BattleRole::noteFall() const {
  // A role that is still being built may have no store to tell. Setting hit points that are again
  // 0 or less counts as another fall.
  if (hp_ <= 0 && ds_) ds_->noteFall();
}

// `spMax_` starts at 0, so until it is set no gain lifts the skill points above 0.
void BattleRole::updateSp(int64_t sp) { sp_ = std::min(spMax_, toAmount(sp)); }

void BattleRole::setSkill(uint32_t skillId, uint16_t level) {
  skill_ = BattleSkill::create(skillId, level);
  proSkillCD(getSkill());
}

void BattleRole::setSpSkill(uint32_t skillId, uint16_t level) { setSpSkill(cfgRow<SkillCfg>(skillId), level); }

void BattleRole::setSpSkill(const SkillCfg* row, uint16_t level) {
  spSkill_ = BattleSkill::of(row, level);
  // Recomputed with the skill, so that replacing the spell by none does not leave the old spell's
  // state behind.
  canCreatePursueStatus_ = PursueStatus{spSkill_ ? spSkill_->getCfg()->getFollow_type() : 0};
  proSkillCD(getSpSkill());
}

void BattleRole::setPurSkill(uint32_t skillId, uint16_t level) { setPurSkill(cfgRow<SkillCfg>(skillId), level); }

void BattleRole::setPurSkill(const SkillCfg* row, uint16_t level) {
  purSkill_ = BattleSkill::of(row, level);
  canAttackPursueStatus_ = PursueStatus{purSkill_ ? purSkill_->getCfg()->getFollow_condition() : 0};
  proSkillCD(getPurSkill());
}

void BattleRole::pushPasSkill(uint32_t skillId, uint16_t level) { pushPasSkill(cfgRow<SkillCfg>(skillId), level); }

void BattleRole::pushPasSkill(const SkillCfg* row, uint16_t level) {
  if (const auto passive = BattleSkill::of(row, level)) {
    // The bit and the list must change together: `getPassSkl` and `triggerPassiveSkl` give up on a
    // clear bit without looking at the list, so a passive without its bit would never fire.
    passiveKinds_ |= passiveBit(passive->getCfg()->getTrigger_type());
    proSkillCD(&pasSkills_.emplace_back(*passive));
  }
}

void BattleRole::learnSkill(uint32_t skillId, uint16_t level) {
  const auto* row = cfgRow<SkillCfg>(skillId);
  if (!row) return;
  if (row->getType() == kSpellSkillType) {
    setSpSkill(row, level);
    // Only this path takes the cost from the row; a spell given through `setSpSkill` leaves
    // `spCost_` alone.
    spCost_ = row->getAnger();
  } else if (row->getType() == kPursueSkillType) {
    setPurSkill(row, level);
  } else {
    pushPasSkill(row, level);
  }
}

// Starts the skill on cooldown when its `isfore` is exactly 1; `enterIn` accepts higher values
// too.
void BattleRole::proSkillCD(const BattleSkill* skill) {
  if (skill && skill->getCfg()->getIsfore() == 1 && skill->getCfg()->getCd() >= 1) {
    setCooldown(skill->getCfgId(), skill->getCfg()->getCd());
  }
}

// Keeps one entry for each skill id, which `isCoolingDown` relies on because it looks only at the
// first match. A new value replaces the rounds left and is not added to them.
void BattleRole::setCooldown(uint32_t skillId, int rounds) {
  const auto found = std::ranges::find(skillCD_, skillId, &std::pair<uint32_t, int>::first);
  if (found != skillCD_.end()) {
    found->second = rounds;
  } else {
    skillCD_.push_back({skillId, rounds});
  }
}

// The first passive of that kind wins, in the order in which they were pushed. The exact kind is
// compared because kinds 64 apart, such as 23 and 87, share a bit.
const BattleSkill* BattleRole::findPassSkl(PassiveTrigger kind) const {
  const auto found = std::ranges::find(pasSkills_, static_cast<int>(kind),
                                       [](const BattleSkill& skill) { return skill.getCfg()->getTrigger_type(); });
  return found == pasSkills_.end() ? nullptr : &*found;
}

std::string BattleRole::getActionMovementID(const SkillCfg* skill) {
  return std::string(BattleUtil::getSkillMovement(skill));
}

void BattleRole::enterIn() {
  getBattle().getPresenter().enterField(*this);
  // Passives are left out here; theirs start in `pushPasSkill`. A skill already cooling down goes
  // back to its full count.
  for (const BattleSkill* skill : {getSkill(), getSpSkill(), getPurSkill()}) {
    if (skill && skill->getCfg()->getIsfore() >= 1 && skill->getCfg()->getCd() >= 1) {
      setCooldown(skill->getCfgId(), skill->getCfg()->getCd());
    }
  }
}

void BattleRole::battlePreAttack() {
  // The flag stays up through the reactions as well, since they run inside this call.
  preBattle_ = true;
  triggerPassiveSkl(PassiveTrigger::PreBattle);
  preBattle_ = false;
}

void BattleRole::action() {
  applyBuffsBeforeAction();
  // Damage over time may have killed the role just now. It then dies without attacking, and
  // `onDie` gets null because no attack was the cause.
  if (!isAlive()) {
    ds_->pushDisplayData({.type = EnumDisplayType::Die, .role = this});
    return onDie(nullptr);
  }
  use(ActionType::Normal, getSkill());
  showAllStatus();
}

// A counter shares the cooldown of the normal skill, and `skillId` counts there only when the role
// has no normal skill. Pursue and spell are refused without a skill of their own.
bool BattleRole::canAttack(ActionType type, uint32_t skillId) const {
  if (stunned_) return false;
  switch (type) {
    case ActionType::Normal:
    case ActionType::Counter: return !isCoolingDown(skill_ ? skill_->getCfgId() : skillId);
    case ActionType::Pursue: return purSkill_ && !isCoolingDown(purSkill_->getCfgId());
    case ActionType::Spell: return spSkill_ && !isCoolingDown(spSkill_->getCfgId());
    default: return !isCoolingDown(skillId);
  }
}

bool BattleRole::isCoolingDown(uint32_t skillId) const {
  const auto cooldown = std::ranges::find(skillCD_, skillId, &std::pair<uint32_t, int>::first);
  return cooldown != skillCD_.end() && cooldown->second >= 1;
}

void BattleRole::roundUpdate(int) {
  // A cooldown of 2 set before this call drops to 1 and still blocks the skill; the next call
  // brings it to 0 and removes it.
  for (auto& [skillId, rounds] : skillCD_) --rounds;
  erase_if(skillCD_, [](const auto& cooldown) { return cooldown.second <= 0; });

  // Expired buffs are hidden while they are still in the list and erased afterwards, so that the
  // list does not change under the loop.
  for (BattleBuff* buff : buffList_) {
    buff->updateRound();
    if (buff->isInvalid()) getBattle().getPresenter().hideBuff(*this, buff->getBuffCfgId());
  }
  erase_if(buffList_, std::mem_fn(&BattleBuff::isInvalid));
  // Both steps have to follow the erasing: the stun flag and the attributes would otherwise still
  // reflect buffs that have just run out.
  noteBuffs();
  applyBuffsRoundEnd();

  showBuffEffects(&BattleBuff::isAttr);
  if (!isAlive()) ds_->pushDisplayData({.type = EnumDisplayType::Die, .role = this});
}

void BattleRole::attachBuff(BattleBuff* buff) {
  buffList_.push_back(buff);
  noteBuffs();
  // The attributes are rebuilt from the base instead of applying the new buff on top, so that each
  // attribute buff counts once.
  if (buff->isAttr()) applyBuffsRoundEnd();
}

void BattleRole::noteBuffs() { stunned_ = std::ranges::any_of(buffList_, &BattleBuff::isStun); }

void BattleRole::applyBuffsBeforeAction() {
  for (BattleBuff* buff : buffList_) {
    if (buff->isDOT()) buff->apply();
  }
}

void BattleRole::applyBuffsRoundEnd() {
  // Starting from the base keeps repeated calls from stacking: a base attack of 100 with a buff of
  // 20 gives 120 however often this runs. Hit points lie outside `attr_`, so the copy does not
  // touch them.
  attr_ = originAttr_;
  for (BattleBuff* buff : buffList_) {
    if (buff->isAttr()) buff->apply();
  }
}

void BattleRole::clearEveryWaveBuff() {
  // Queues the hiding first, because the ids are read from buffs that the next step takes off the
  // list.
  for (const BattleBuff* buff : buffList_) {
    if (!buff->outlastsWave()) getBattle().getPresenter().queueHideBuff(*this, buff->getBuffCfgId());
  }
  erase_if(buffList_, std::not_fn(&BattleBuff::outlastsWave));
  noteBuffs();
  applyBuffsRoundEnd();
  // Ends every cooldown, including those set at the start; `enterIn` sets the opening ones again
  // when it is called.
  skillCD_.clear();
}

void BattleRole::pause() {
  if (displayObject_) getBattle().getPresenter().pauseFigure(*this);
}

void BattleRole::resume() {
  if (displayObject_) getBattle().getPresenter().resumeFigure(*this);
}

// `acts` chooses the buffs to show. Each one adds three numbers to a single record, so two
// matching buffs give six. The early return saves building a record that the store would drop.
void BattleRole::showBuffEffects(bool (BattleBuff::*acts)() const) {
  if (!getBattle().isWatched()) return;
  DisplayData record{.type = EnumDisplayType::BuffEffects, .role = this};
  for (const BattleBuff* buff : buffList_) {
    if (!(buff->*acts)()) continue;
    record.params.insert(record.params.end(),
                         {static_cast<int>(buff->getBuffCfgId()), kBuffActs, buff->getEffectValue(1)});
  }
  ds_->pushDisplayData(std::move(record));
}

void BattleRole::showAllStatus() {
  if (!getBattle().isWatched()) return;
  ds_->pushDisplayData({EnumDisplayType::OwnFrames});
  ds_->pushDisplayData({EnumDisplayType::AllBars});
}

}  // namespace velmora
