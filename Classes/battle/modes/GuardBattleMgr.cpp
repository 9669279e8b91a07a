/*
 * Starts a guard dungeon and, on its first wave, queues an aura effect for the own heroes that the
 * dungeon favours.
 */
#include "Classes/battle/modes/GuardBattleMgr.h"

#include "Classes/battle/sim/BattleRole.h"
#include "Classes/comm/requests/Battle.h"
#include "Classes/config/records/ModeRecords.h"

namespace velmora {

void GuardBattleMgr::startBattle(uint32_t activityId, uint32_t zoneId) {
  if (!prepare(EnumBattleType::Guard, zoneId)) return;
  entry_.activityId = activityId;
  requests::enterGuardLevel(activityId, zoneId);
}

void GuardBattleMgr::initHeroEffect() {
  const DefendCfg* guard = getCfg();
  if (!guard || getWave() > 0) return;

  const auto& favoured = guard->getHero();
  const auto& auras = guard->getHeroaura();
  // The lists pair up by index, as far as the shorter one goes. A favoured entry gives its first
  // number as the cid, an aura entry its last as the effect: with {30001} and {5, 77}, each living
  // own hero of cid 30001 in a slot up to kLastSlot gets a record with 77.
  for (size_t index = 0; index < std::min(favoured.size(), auras.size()); ++index) {
    if (favoured[index].empty() || auras[index].empty()) continue;
    for (const auto& [position, role] : ds_->getRoleFormation(BattleSide::Own)) {
      if (position > kLastSlot || !role->isAlive() || std::cmp_not_equal(role->getCID(), favoured[index].front()))
        continue;
      ds_->pushDisplayData({.type = EnumDisplayType::GuardEffect, .role = role, .params = {auras[index].back()}});
    }
  }
}

}  // namespace velmora
