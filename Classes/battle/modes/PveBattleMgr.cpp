/*
 * Starts a story level; the request goes out only when prepare accepts the zone.
 */
#include "Classes/battle/modes/PveBattleMgr.h"

#include "Classes/comm/requests/Battle.h"

namespace velmora {

void PveBattleMgr::startBattle(uint32_t zoneId) {
  if (prepare(EnumBattleType::Story, zoneId)) requests::enterLevel(zoneId);
}

}  // namespace velmora
