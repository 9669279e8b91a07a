/*
 * Decides, from its arguments and the config tables alone, how a role reacts to each blow and
 * which skills a role offers. reactToBlow keeps no state: the caller passes in the current pursue
 * state and carries pursueAfter into the next call.
 */
#include "Classes/view/devscenes/BattleDisplayRules.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"

namespace velmora {

TestBlow reactToBlow(int index, int hits, const TestAttack& attack, int pursue) {
  if (!attack.hit) return {TestReaction::Dodge, pursue, false};
  // With 3 hits, blows 0 and 1 return here and leave the pursue state as it was; only blow 2 can
  // kill or change it.
  if (index != hits - 1) {
    return {pursue ? TestReaction::BeenPursueAtk : TestReaction::BeenAtk, pursue, true, pursue};
  }
  // Death is tested first, so it wins over a new pursue state typed along with it.
  if (attack.die) {
    if (pursue) return {TestReaction::BeenPursueAtkToDeath, 0, true, attack.newPursue};
    return {TestReaction::Die, 0, true};
  }
  if (pursue && attack.newPursue) {
    // A state that ends by itself leaves 0 behind, so the next attack starts on a role out of
    // pursue.
    return {TestReaction::BeenPursueAtkToNewPursue, attack.autoDone ? 0 : attack.newPursue, true, pursue};
  }
  if (pursue) return {TestReaction::BeenPursueAtkLast, 0, true, pursue};
  if (attack.newPursue) {
    return {TestReaction::BeenAtkToNewPursue, attack.autoDone ? 0 : attack.newPursue, true, attack.newPursue};
  }
  return {TestReaction::BeenAtk, 0, true};
}

namespace {

int shownSkill(int skillId) {
  const SkillCfg* skill = cfgRow<SkillCfg>(skillId);
  // A skill without a table row keeps its own id.
  if (!skill || skill->getRoledisplay() != 0 || skill->getSubskill_id() < 1) return skillId;
  return skill->getSubskill_id();
}

}  // namespace

std::optional<std::vector<int>> testSkillsOf(int roleId, int roleType) {
  std::vector<int> skills;
  if (roleType == 0) {
    const RoleCfg* hero = cfgRow<RoleCfg>(roleId);
    if (!hero) return std::nullopt;
    skills.push_back(hero->getAttack_skill());
    for (const int skill : hero->getSpelllist()) skills.push_back(shownSkill(skill));
    return skills;
  }
  const MonsterCfg* monster = cfgRow<MonsterCfg>(roleId);
  if (!monster) return std::nullopt;
  const MonsterBaseCfg* base = cfgRow<MonsterBaseCfg>(monster->getBase());
  if (!base) return skills;  // a monster of no kind has nothing to play
  skills.push_back(base->getAttack_skill());
  for (const int skill : {base->getSkill1(), base->getSkill2(), base->getSkill3(), base->getSkill4()}) {
    if (skill > 0) skills.push_back(shownSkill(skill));
  }
  return skills;
}

}  // namespace velmora
