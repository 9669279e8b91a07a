/*
 * Sets up a role from its hero row: looks and normal attack in either mode, and with `full` also
 * level 1 attributes, star, quality and spells.
 */
#include "Classes/battle/sim/BattleHero.h"

#include "Classes/config/records/RoleRecords.h"

namespace velmora {

void BattleHero::setCID(uint32_t cid, bool full) {
  heroCfg_ = cfgRow<RoleCfg>(cid);
  // An unknown id still becomes the role's id; skills and attributes stay as they were.
  if (!heroCfg_) return link(cid, 0, 0);

  link(cid, heroCfg_->getSex(), heroCfg_->getRoledisplay());
  setSkill(heroCfg_->getAttack_skill(), 1);
  if (!full) return;

  fillFromTables(heroCfg_->getAttribute(), 1);
  setStar(heroCfg_->getStar());
  setQuality(heroCfg_->getQuality());
  for (const int skillId : heroCfg_->getSpelllist()) learnSkill(skillId, 1);
}

}  // namespace velmora
