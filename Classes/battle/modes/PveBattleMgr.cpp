#include "Classes/battle/modes/PveBattleMgr.h"

#include "Classes/comm/SocketComm.h"

namespace velmora {

void PveBattleMgr::startBattle(uint32_t zoneId) {
  if (prepare(EnumBattleType::Story, zoneId))
    SocketComm::getInstance()->send(eMessageBattle_IntoLevels_C, true, zoneId);
}

}  // namespace velmora
