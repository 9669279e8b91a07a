/*
 * Starts a dice board duel; the zone goes to prepare, not into the request.
 */
#include "Classes/battle/modes/RichBattleMgr.h"

#include "Classes/comm/requests/Battle.h"

namespace velmora {

void RichBattleMgr::startBattle(uint32_t zoneId) {
  if (prepare(EnumBattleType::Rich, zoneId)) requests::enterRichLevel();
}

}  // namespace velmora
