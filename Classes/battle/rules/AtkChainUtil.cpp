/*
 * Works out who follows whom in a pursuit chain: a skill leaves a status, and a pursuer whose
 * condition equals it joins and leaves the next one. getCanPursueAtkList does this with the roles
 * of a running battle that can act now; getMaxPursueAtkChain does it with hero ids and their
 * learnt skills, and keeps the longest chain found. Both take the first match at each step and
 * never go back to try another.
 */
#include "Classes/battle/rules/AtkChainUtil.h"

#include <algorithm>

#include "Classes/battle/sim/BattleDS.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"

namespace velmora {
namespace {

PursueStatus statusLeftBy(const SkillCfg& skill) { return static_cast<PursueStatus>(skill.getFollow_type()); }

// Goes through the hero's spell list in order and passes over skills that are unlearnt, at level
// 0, without a table row or of another type. Null when the hero has no row or no skill fits.
const SkillCfg* firstLearntSkill(uint32_t heroId, int type) {
  const auto* hero = cfgRow<RoleCfg>(heroId);
  if (!hero) return nullptr;
  for (const int skillId : hero->getSpelllist()) {
    const SkillVO* learnt = heroes().getHeroSkillByID(heroId, skillId);
    const auto* skill = cfgRow<SkillCfg>(skillId);
    if (learnt && learnt->getLevel() != 0 && skill && skill->getType() == type) return skill;
  }
  return nullptr;
}

}  // namespace

RoleList AtkChainUtil::getPursueAtkChain(BattleSide side, PursueStatus status, const BattleRole* target,
                                         const RoleList& excluded, Random* stream) {
  RoleList chain;
  getCanPursueAtkList(chain, side, status, target, excluded, stream);
  return chain;
}

void AtkChainUtil::getCanPursueAtkList(RoleList& chain, BattleSide side, PursueStatus status, const BattleRole* target,
                                       const RoleList& excluded, Random*) {
  // Status and chain are captured by reference, so each search sees the status left by the last
  // pursuer and passes over the roles already in the chain. That also makes the loop end, since a
  // role can join only once.
  const auto canJoin = [&](const BattleFormation::value_type& place) {
    const BattleRole* role = place.second;
    return role->isAlive() && role->canAttack(ActionType::Pursue) && role->getPurSkill()->getCfgId() != 0 &&
           role->getCanAttackPursueStatus() == status && std::ranges::count(excluded, role) == 0 &&
           std::ranges::count(chain, role) == 0;
  };
  const BattleFormation& formation = target->getDS()->getRoleFormation(side);
  do {
    const auto next = std::ranges::find_if(formation, canJoin);
    if (next == formation.end()) return;
    chain.push_back(next->second);
    status = statusLeftBy(*next->second->getPurSkill()->getCfg());
  } while (status != PursueStatus::None);
}

void AtkChainUtil::getMaxPursueAtkChain(const std::vector<uint32_t>& heroes, std::vector<uint32_t>& chain) {
  std::vector<uint32_t> longest;
  for (const uint32_t starter : heroes) {
    const SkillCfg* spell = firstLearntSkill(starter, kSpellSkillType);
    if (!spell || statusLeftBy(*spell) == PursueStatus::None) continue;

    std::vector<uint32_t> free = heroes;
    std::vector<uint32_t> candidate{starter};
    exeGetMaxPursueAtkChain(statusLeftBy(*spell), free, candidate);
    // On a tie the earlier starter's chain stays. A starter that no one follows still counts as a
    // chain of one.
    if (candidate.size() > longest.size()) longest = std::move(candidate);
  }
  // When no hero can start, the caller's chain is left as it was.
  if (!longest.empty()) chain = std::move(longest);
}

void AtkChainUtil::exeGetMaxPursueAtkChain(PursueStatus status, std::vector<uint32_t>& free,
                                           std::vector<uint32_t>& chain) {
  const auto follows = [&status](uint32_t hero) {
    const SkillCfg* pursuit = firstLearntSkill(hero, kPursueSkillType);
    return pursuit && static_cast<PursueStatus>(pursuit->getFollow_condition()) == status;
  };
  do {
    const auto next = std::ranges::find_if(free, follows);
    if (next == free.end()) return;
    chain.push_back(*next);
    status = statusLeftBy(*firstLearntSkill(*next, kPursueSkillType));
    // The hero is taken out after its skill is read, because erase makes the iterator invalid.
    // Each turn shortens the free list, so the loop ends.
    free.erase(next);
  } while (status != PursueStatus::None);
}

}  // namespace velmora
