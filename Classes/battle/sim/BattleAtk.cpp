/*
 * Decides and records what one attack does to its targets. The targets must be set first; generate
 * then strikes them in list order, and strike settles hit, critical extra, shield and buff into
 * one outcome per role. Counter, pursuit and final blow come afterwards, because they read the hit
 * points that those outcomes leave. Later calls add the split pieces and the state to display in a
 * second list, where a target has the same index as its outcome. The getters look a target up and
 * fall back to a default when it has no record.
 */
#include "Classes/battle/sim/BattleAtk.h"

#include <algorithm>

#include "Classes/base/util/Random.h"
#include "Classes/battle/rules/Arithmetic.h"
#include "Classes/battle/rules/AtkChainUtil.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/battle/sim/BattleSimulation.h"

namespace velmora {
namespace {

/// A whole number from low to high, both included, in whichever order they come.
int64_t between(Random& draws, int low, int high) {
  // The bounds do arrive reversed: generateSplitDamage asks for 1 to rest / 2, which is 1 to 0
  // when rest is 1. Swapped, that draws 0 or 1; unswapped, the width would come to 0.
  if (low > high) std::swap(low, high);
  // The width is worked out in 64 bits because high - low can overflow an int. From -8 to 1 it is
  // 10.
  return low + draws.rand(static_cast<uint32_t>(int64_t{high} - low + 1));
}

/// No attributes bring a hit, a critical hit or a counter below this, or a counter above the next.
constexpr int kLeastChance = 1000;
constexpr int kGreatestCounterChance = 9000;
// Added to the critical multiple, so even a multiple of 0 makes a critical hit half as strong
// again.
constexpr float kBaseCritExtra = 0.5F;

// A hit chance of 9500 against a dodge chance of 9000 leaves 500, which the floor lifts to 1000.
int64_t contestedChance(int forIt, int against) { return std::max<int64_t>(kLeastChance, int64_t{forIt} - against); }

// A status without a case here, such as None, counts as unresisted.
int resistanceTo(PursueStatus status, const AttributeVO& target) {
  switch (status) {
    case PursueStatus::Float: return target.getFloatResistance();
    case PursueStatus::Falling: return target.getFallingResistance();
    case PursueStatus::Repulse: return target.getRepulseResistance();
    case PursueStatus::Disabling: return target.getDisablingResistance();
    case PursueStatus::Brand: return target.getBrandResistance();
    default: return 0;
  }
}

int skillValue(const SkillCfg& skill, uint16_t level, const BattleRole& attacker, const BattleRole& target) {
  return SkillUtil::getSkillEffect(skill, static_cast<uint8_t>(level), attacker.getAttr(), target.getAttr(),
                                   attacker.getBattle().getWeights());
}

}  // namespace

// The role is read at once for its id, so null cannot name a target.
BattleAtk::Who::Who(const BattleRole* role) : id(role->getID()) {}

// Expects a fresh record: outcomes_, final_ and pursueChain_ are not cleared, so a second call
// would build on the first one's results. The skill is read before the check for targets and must
// not be null even when there are none.
bool BattleAtk::generate(ActionType type, BattleRole* attacker, const SkillCfg* skill, uint16_t level) {
  atker_ = attacker;
  sklCfg_ = skill;
  sklLevel_ = level;
  type_ = type;
  effectKind_ = SkillUtil::getSkillActionEffect(*skill);
  counter_ = false;
  purStatus_ = PursueStatus::None;
  if (beenAtkers_.empty()) return false;

  BattleSimulation& battle = attacker->getBattle();
  const BattleUtil::Reach reach = BattleUtil::getSkillReach(attacker->getDisplayCfg(), skill);
  splitCnt_ = std::max<uint8_t>(1, static_cast<uint8_t>(reach.hitCount));
  outcomes_.reserve(beenAtkers_.size());
  // getRandSkill serves both the buffs and the pursuit, so rolling the pursuit ahead of the
  // strikes would hand the same numbers to different questions.
  for (BattleRole* target : beenAtkers_) strike(battle, *target);
  rollCounter(battle, reach.distance);
  rollPursue(battle);

  if (isFinalBlow(battle)) {
    // With the whole side felled, nobody is left to strike back or to be pursued.
    final_ = true;
    counter_ = false;
    purStatus_ = PursueStatus::None;
  } else if (purStatus_ != PursueStatus::None && type != ActionType::Pursue) {
    // An attack that is itself a pursuit keeps its status but gathers no chain of its own.
    pursueChain_ = AtkChainUtil::getPursueAtkChain(attacker->getSide(), purStatus_, getMainBeenAtker(),
                                                   battle.getPursuedRoles(), battle.getRandSkill());
  }
  return true;
}

void BattleAtk::strike(BattleSimulation& battle, BattleRole& target) {
  const AttributeVO& ours = *atker_->getAttr();
  const AttributeVO& theirs = *target.getAttr();
  Outcome& outcome = outcomeOf(target.getID());

  // The type is tested before the roll, so other types hit without taking a number from
  // getRandHit. The critical test below likewise leaves getRandCrit untouched for counters and for
  // other classes of skill.
  if (type_ == ActionType::Normal &&
      !roll(battle.getRandHit(), contestedChance(ours.getHitChance(), theirs.getDodgeChance()))) {
    outcome.hit = false;
  }
  // A miss leaves damage unset and ends here: no critical roll, no buff roll, and the target keeps
  // its shield.
  if (!outcome.hit) return;

  if (sklCfg_->getClassify() == kClassifyStrike && type_ != ActionType::Counter &&
      roll(battle.getRandCrit(), contestedChance(ours.getCritChance(), theirs.getToughChance()))) {
    outcome.crit = true;
  }
  settleAmount(battle, target, outcome);
  rollBuff(battle, target, outcome);
}

// With an origin of 200 and a critical multiple of 0, a critical hit adds 100, which makes 300. A
// shield of 250 then leaves damage 50 and damageFix 250. A shield of 400 leaves the minimum of 1,
// and all 400 are spent.
void BattleAtk::settleAmount(const BattleSimulation& battle, BattleRole& target, Outcome& outcome) {
  const AttributeVO* ours = atker_->getAttr();
  outcome.originDamage = type_ == ActionType::Counter
                             ? SkillUtil::getCounterDamage(ours, target.getAttr(), battle.getWeights())
                             : skillValue(*sklCfg_, sklLevel_, *atker_, target);
  const float critExtra = static_cast<float>(ours->getCritMultiple()) / kRateScale + kBaseCritExtra;
  // Holds the extra alone, not the whole critical blow, so that generateSplitDamage can subtract
  // it from the total again.
  outcome.critDamage = outcome.crit ? toAmount(static_cast<float>(outcome.originDamage) * critExtra) : 0;

  const int64_t amount = int64_t{outcome.originDamage} + outcome.critDamage;
  if (!outcome.damage) outcome.damage = toAmount(amount);

  // A shield goes whole on the first thing that reaches its bearer, be that a heal.
  if (const int shield = target.getAbsorbDamage(); shield >= 1) {
    outcome.damage = std::max(1, toAmount(amount - shield));
    outcome.damageFix = shield;
    absorbSklCId_ = target.getAbsorbSklCId();
    // The shield is spent while the attack is still being decided. resultOf adds the target's
    // shield to its hit points, so leaving it in place would count it twice in the checks that
    // follow.
    target.resetAbsorbDamage();
  }
}

void BattleAtk::rollBuff(BattleSimulation& battle, BattleRole& target, Outcome& outcome) {
  // The roll stands last, so a number is drawn only when the skill carries a buff and the target
  // outlives the amount just settled.
  if (sklCfg_->getBuff_id() < 1 || resultOf(target, &outcome) < 1 || !roll(battle.getRandSkill(), getBuffChance())) {
    return;
  }

  // Whichever skill lands a buff, its strength follows from the normal attack.
  const BattleSkill* normal = atker_->getSkill();
  // Without a normal attack the source is 0, and a Damage effect is left with its constant terms.
  const int source = normal ? skillValue(*normal->getCfg(), normal->getLevel(), *atker_, target) : 0;
  // A missing row or a fallen owner gives null, and no buff is listed although the roll has been
  // made. The outcome holds a bare pointer; the buff stays in the store that made it.
  if (BattleBuff* buff = battle.getDS()->createBattleBuff(sklCfg_->getBuff_id(), sklLevel_, &target, source)) {
    outcome.buffs.push_back(buff);
  }
}

// A counter needs a normal attack on a single target that was hit, survives, and whose own skill
// reaches exactly as far as this one. getRandCounter is drawn from only once these tests pass.
void BattleAtk::rollCounter(BattleSimulation& battle, int distance) {
  if (type_ != ActionType::Normal || beenAtkers_.size() != 1) return;
  const BattleRole* target = getMainBeenAtker();
  const Outcome* outcome = find(target);
  if ((outcome && !outcome->hit) || resultOf(*target, outcome) < 1) return;

  const SkillCfg* riposte = target->getSkill() ? target->getSkill()->getCfg() : nullptr;
  if (BattleUtil::getSkillReach(target->getDisplayCfg(), riposte).distance != distance) return;
  // A counter chance of 200 is rolled as 1000, and one of 12000 as 9000.
  counter_ = roll(battle.getRandCounter(),
                  std::clamp(target->getAttr()->getCounterChance(), kLeastChance, kGreatestCounterChance));
}

void BattleAtk::rollPursue(BattleSimulation& battle) {
  if (!canCreatePursue_ || type_ == ActionType::Counter) return;
  const BattleRole* target = getMainBeenAtker();
  const Outcome* outcome = find(target);
  if ((outcome && !outcome->hit) || sklCfg_->getFollow_type() < 1 || resultOf(*target, outcome) < 1) return;

  const PursueStatus status{sklCfg_->getFollow_type()};
  if (!roll(battle.getRandSkill(), getPursueChance(status, target->getAttr()))) return;

  // The last pursuit in the queue cannot start another. Its success is dropped after the roll, so
  // getRandSkill has advanced either way.
  const bool endsChain = type_ == ActionType::Pursue &&
                         std::ranges::count(battle.getAttackQueue(), ActionType::Pursue, &AttackInfo::type) == 0;
  if (!endsChain) purStatus_ = status;
}

// If three stand, all three are targets and their results are 0, -40 and 15, two are felled and
// the blow is not final. The targets must not be empty, since the first one names the side.
bool BattleAtk::isFinalBlow(const BattleSimulation& battle) const {
  if (effectKind_ != EffectKind::Damage || type_ == ActionType::SubSkill) return false;
  const auto standing = std::ssize(battle.getDS()->getRoleFormation(getMainBeenAtker()->getSide()));
  // Fewer targets than stand cannot fell them all, which settles most attacks without a look at the targets.
  if (std::ssize(beenAtkers_) < standing) return false;
  const auto felled =
      std::ranges::count_if(beenAtkers_, [this](const BattleRole* role) { return getSklResult(role) < 1; });
  return felled == standing;
}

int64_t BattleAtk::getSklResult(const BattleRole* role) const { return resultOf(*role, find(role)); }

// Counts from the current hit points, so it holds only until the target applies the record;
// afterwards the damage would be taken off twice. The result may be negative: 30 hit points
// without a shield against 80 damage give -50, which is why callers test for less than 1. A miss
// counts as 0 damage.
int64_t BattleAtk::resultOf(const BattleRole& role, const Outcome* outcome) const {
  const int damage = outcome ? outcome->damage.value_or(0) : 0;
  switch (effectKind_) {
    case EffectKind::Damage: return role.getHp() + role.getAbsorbDamage() - damage;
    case EffectKind::Heal: return role.getHp() + damage;
    default: return role.getHp();
  }
}

// The attributes passed in are ignored: nothing about the target lowers the chance of a buff.
int BattleAtk::getBuffChance(const AttributeVO*) const {
  return chanceAtLevel(sklCfg_->getBuff_param2(), sklCfg_->getBuff_param1(), sklLevel_);
}

// A base of 4000 against a resistance of a quarter of kRateScale gives 3000. A resistance above
// kRateScale turns the factor negative, and the clamp makes that 0. For None the target is not
// read.
int BattleAtk::getPursueChance(PursueStatus status, const AttributeVO* target) const {
  if (status == PursueStatus::None) return 0;
  const int base = chanceAtLevel(sklCfg_->getFollow_param2(), sklCfg_->getFollow_param1(), sklLevel_);
  const float unresisted = static_cast<float>(resistanceTo(status, *target)) / -kRateScale + 1.0F;
  return std::clamp(toAmount(static_cast<float>(base) * unresisted), 0, kCertainChance);
}

// Appends to the pieces, so a second call for the same target would add a second set.
void BattleAtk::generateSplitDamage(uint32_t roleId, Random& draws) {
  const Outcome& outcome = outcomeOf(roleId);
  std::vector<int>& pieces = aftermathOf(roleId).pieces;
  const int count = splitCnt_;
  if (count < 2 || !outcome.damage) {
    // A miss still gets one piece of 0 for each hit, so the list matches the animation. A split
    // count of 0 or 1 gives a single piece with the whole damage.
    pieces.insert(pieces.end(), std::max(1, count), outcome.damage.value_or(0));
    return;
  }

  // Half is shared out evenly; the rest comes in random bites, and the last hit takes what is left.
  const int64_t plain = int64_t{*outcome.damage} - outcome.critDamage;
  // Damage 100 with 40 critical over 3 hits: critShare is 40 / 6 = 6, plainShare 60 / 6 = 10,
  // critRest 22 and rest 30. If the bites are 10 and 5, the pieces are 26, 21 and 6 + 10 + 22 + 15
  // = 53, again 100.
  const int64_t critShare = outcome.critDamage / (2 * count);
  const int64_t plainShare = plain / (2 * count);
  const int64_t critRest = outcome.critDamage - count * critShare;
  int64_t rest = plain - count * plainShare;
  for (int hit = 1; hit <= count; ++hit) {
    // A bite is at most half of what is left, so that later hits keep a share. When a shield
    // leaves less than the critical extra, plain and rest are negative and the bounds come
    // reversed.
    const int64_t extra = hit < count ? between(draws, 1, toAmount(rest / 2)) : critRest + rest;
    // The floor of 1 can push the sum above the damage: 2 over three hits shows as 1, 1, 1.
    pieces.push_back(std::max(1, toAmount(critShare + plainShare + extra)));
    rest -= extra;
  }
}

void BattleAtk::recordAftermath(uint32_t roleId, std::vector<int64_t> hp, int64_t maxHp, int sp) {
  Aftermath& aftermath = aftermathOf(roleId);
  // The first record that brings hit points stands, and later ones are ignored.
  if (!aftermath.hp.empty()) return;
  aftermath.hp = std::move(hp);
  aftermath.maxHp = maxHp;
  aftermath.sp = sp;
}

// Creates the outcome on first request, as a hit without a critical and with no damage yet. Code
// that must not add a record uses find instead.
BattleAtk::Outcome& BattleAtk::outcomeOf(uint32_t roleId) {
  for (Outcome& outcome : outcomes_) {
    if (outcome.roleId == roleId) return outcome;
  }
  // Made in place: an outcome carries lists that a temporary would only move.
  Outcome& added = outcomes_.emplace_back();
  added.roleId = roleId;
  return added;
}

BattleAtk::Aftermath& BattleAtk::aftermathOf(uint32_t roleId) {
  const auto place = static_cast<size_t>(&outcomeOf(roleId) - outcomes_.begin());
  // Every target has its outcome before the first of them applies the attack, so this grows once.
  if (aftermaths_.size() <= place) aftermaths_.resize(std::max(place + 1, outcomes_.size()));
  // The resize above can move the records, so a reference from an earlier call must not be kept
  // across one that grows the list.
  return aftermaths_[place];
}

// Null both for a role that was not struck and for one whose aftermath has not been recorded yet.
const BattleAtk::Aftermath* BattleAtk::findAftermath(Who target) const {
  const Outcome* outcome = find(target);
  if (!outcome) return nullptr;
  const auto place = static_cast<size_t>(outcome - outcomes_.begin());
  return place < aftermaths_.size() ? &aftermaths_[place] : nullptr;
}

int BattleAtk::getOriginDamage(Who target) const {
  const Outcome* outcome = find(target);
  return outcome ? outcome->originDamage : 0;
}

int BattleAtk::getDamage(Who target) const {
  const Outcome* outcome = find(target);
  return outcome ? outcome->damage.value_or(0) : 0;
}

int BattleAtk::getDamageFix(Who target) const {
  const Outcome* outcome = find(target);
  return outcome ? outcome->damageFix : 0;
}

const std::vector<int>* BattleAtk::getDamageList(Who target) const {
  const Aftermath* aftermath = findAftermath(target);
  return aftermath && !aftermath->pieces.empty() ? &aftermath->pieces : nullptr;
}

bool BattleAtk::getHit(Who target) const {
  const Outcome* outcome = find(target);
  return !outcome || outcome->hit;
}

bool BattleAtk::getCrit(Who target) const {
  const Outcome* outcome = find(target);
  return !outcome || outcome->crit;
}

const BattleAtk::BuffList* BattleAtk::getBuff(Who target) const {
  const Outcome* outcome = find(target);
  return outcome && !outcome->buffs.empty() ? &outcome->buffs : nullptr;
}

int BattleAtk::getRoleSp(Who target) const {
  const Aftermath* aftermath = findAftermath(target);
  return aftermath ? aftermath->sp : 0;
}

int64_t BattleAtk::getRoleHp(Who target, size_t index) const {
  const Aftermath* aftermath = findAftermath(target);
  // Splitting the damage creates an aftermath before its hit points are known. Without the test
  // for an empty list, size() - 1 would wrap round and the index would run past the end.
  return aftermath && !aftermath->hp.empty() ? aftermath->hp[std::min(index, aftermath->hp.size() - 1)] : 0;
}

int64_t BattleAtk::getRoleMaxHp(Who target) const {
  const Aftermath* aftermath = findAftermath(target);
  return aftermath ? aftermath->maxHp : 0;
}

}  // namespace velmora
