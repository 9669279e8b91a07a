/*
 * Starts the two escort battles, which share one zone from the options, and keeps the opponent's
 * name from the start until the victory panel shows it.
 */
#include "Classes/battle/modes/EscortBattleMgr.h"

#include "Classes/comm/requests/Battle.h"
#include "Classes/model/rules/Options.h"
#include "engine/base/Value.h"

namespace velmora {

void EscortBattleMgr::startRobBattle(uint64_t ownerId, const std::string& opponentName) {
  if (!prepare(EnumBattleType::EscortRob, rules::optionInt("escortzoneid"))) return;
  // Set after prepare, so that a refused start leaves the earlier name alone.
  opponentName_ = opponentName;
  requests::robEscort(ownerId);
}

void EscortBattleMgr::startRevengeBattle(uint64_t robberId, const std::string& opponentName, uint32_t times,
                                         uint32_t robTimes, uint64_t helperId) {
  if (!prepare(EnumBattleType::EscortRevenge, rules::optionInt("escortzoneid"))) return;
  opponentName_ = opponentName;
  // The request takes the helper before the rob count, the reverse of this method's parameters.
  requests::revenge(robberId, times, helperId, robTimes);
}

void EscortBattleMgr::showResult(bool, const engine::Value& value) {
  if (isConfirmedWin()) {
    presenter_->showDuelVictory(battleType_, engine::Value(opponentName_));
  } else {
    presenter_->showDefeat(battleType_, false, value);
  }
}

}  // namespace velmora
