#include "Classes/battle/modes/RichBattleMgr.h"

#include "Classes/comm/SocketComm.h"

namespace velmora {

void RichBattleMgr::startBattle(uint32_t zoneId) {
  if (prepare(EnumBattleType::Rich, zoneId)) SocketComm::getInstance()->send(eMessageBattle_EnterRichLevel_C, true);
}

}  // namespace velmora
