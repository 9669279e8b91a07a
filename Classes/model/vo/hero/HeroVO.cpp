/*
 * Finds a hero's role row by hero id, and a skill in the hero's own list by skill id.
 */
#include "Classes/model/vo/hero/HeroVO.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/vo/VOLists.h"

namespace velmora {

const RoleCfg* HeroVO::getCfg() const { return cfgRow<RoleCfg>(heroId_); }

SkillVO* HeroVO::findSkillByID(uint32_t skillId) const { return findIn(skillList, skillId, &SkillVO::getID); }

}  // namespace velmora
