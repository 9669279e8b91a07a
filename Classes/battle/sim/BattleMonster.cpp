/*
 * Builds a role from a chain of rows: the monster row names a base row for looks and skills, and
 * an attribute row for its numbers. `isKnown` tests the same chain beforehand.
 */
#include "Classes/battle/sim/BattleMonster.h"

#include "Classes/config/records/RoleRecords.h"

namespace velmora {

bool BattleMonster::isKnown(int cid) {
  const auto* monster = cfgRow<MonsterCfg>(cid);
  return monster && cfgRow<MonsterBaseCfg>(monster->getBase()) && cfgRow<AttributeCfg>(monster->getAttribute());
}

void BattleMonster::setCID(uint32_t cid, bool full) {
  monsterCfg_ = cfgRow<MonsterCfg>(cid);
  const auto* kind = monsterCfg_ ? cfgRow<MonsterBaseCfg>(monsterCfg_->getBase()) : nullptr;
  if (!kind) return link(cid, 0, 0);

  link(cid, kind->getSex(), kind->getRoledisplay());
  // Without `full` a monster does not even get its normal attack, unlike a hero.
  if (!full) return;

  fillFromTables(monsterCfg_->getAttribute(), monsterCfg_->getLevel());
  if (kind->getAttack_skill() != 0) setSkill(kind->getAttack_skill(), 1);
  if (kind->getSkill1() != 0) setSpSkill(kind->getSkill1(), monsterCfg_->getSkill1level());
  // `setSpSkill` does not set the cost. The test covers a skill id of 0 as well as one without a
  // row.
  if (getSpSkill()) setSpCost(getSpSkill()->getCfg()->getAnger());
  if (kind->getSkill2() != 0) setPurSkill(kind->getSkill2(), monsterCfg_->getSkill2level());
  if (kind->getSkill3() != 0) pushPasSkill(kind->getSkill3(), monsterCfg_->getSkill3level());
  if (kind->getSkill4() != 0) pushPasSkill(kind->getSkill4(), monsterCfg_->getSkill4level());
}

}  // namespace velmora
