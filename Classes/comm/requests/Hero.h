#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The hero requests. Each says whether it went out; while there is no connection nothing does, and no reply comes.
namespace velmora::requests {

/// Puts a hero on a seat of the formation, from 1; with `busy` the indicator shows while it is on its way.
inline bool setFormation(uint32_t heroId, uint32_t seat, bool busy = true) {
  return SocketComm::getInstance()->send(eMessageHero_SetFormation_C, busy, heroId, seat);
}
inline bool setLeader(uint32_t heroId) {
  return SocketComm::getInstance()->send(eMessageHero_SetLeader_C, false, heroId);
}
/// Makes the hero from its fragments.
inline bool compoundHero(uint32_t heroId) {
  return SocketComm::getInstance()->sendOnce(eMessageHero_Compound_C, heroId);
}
/// Raises the hero's stars.
inline bool evolveHero(uint32_t heroId) { return SocketComm::getInstance()->sendOnce(eMessageHero_Evolve_C, heroId); }
/// Raises the hero's rank.
inline bool upgradeHero(uint32_t heroId) { return SocketComm::getInstance()->sendOnce(eMessageHero_Upgrade_C, heroId); }
inline bool upgradeSkill(uint32_t heroId, uint32_t skillId) {
  return SocketComm::getInstance()->sendOnce(eMessageHero_SkillUpLevel_C, heroId, skillId);
}

}  // namespace velmora::requests
