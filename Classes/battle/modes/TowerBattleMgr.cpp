/*
 * Runs both tower battles, told apart by battleType_: a floor win goes to the base class's result,
 * a rob win to the duel panel with the opponent's name, and a loss in either to the defeat panel.
 */
#include "Classes/battle/modes/TowerBattleMgr.h"

#include "Classes/comm/requests/Battle.h"
#include "battle.pb.h"
#include "engine/base/Value.h"

namespace velmora {

void TowerBattleMgr::startTowerBattle(uint32_t floor, uint32_t zoneId) {
  if (!prepare(EnumBattleType::Tower, zoneId)) return;
  floor_ = floor;
  requests::enterTowerFloor(floor);
}

void TowerBattleMgr::startTowerRobBattle(uint32_t floor, uint32_t slot, const std::string& opponentName) {
  if (!prepare(EnumBattleType::TowerRob)) return;
  floor_ = floor;
  slot_ = slot;
  opponentName_ = opponentName;
  requests::robTowerSlot(floor, slot);
}

void TowerBattleMgr::initBattleDataFromServerRes(const Reply* reply) {
  if (const auto* rob = dynamic_cast<const msg::battle::MessageStartTowerRobResponse*>(reply)) {
    // The reply's floor and slot replace those asked for; with another kind of reply the values
    // from the start stay.
    floor_ = rob->floor();
    slot_ = rob->slot();
  }
  BattleMgr::initBattleDataFromServerRes(reply);
}

void TowerBattleMgr::showResult(bool flag, const engine::Value& value) {
  if (!isConfirmedWin()) {
    presenter_->showDefeat(battleType_, false, value);
  } else if (battleType_ == EnumBattleType::TowerRob) {
    presenter_->showDuelVictory(battleType_, engine::Value(opponentName_));
  } else {
    BattleMgr::showResult(flag, value);
  }
}

}  // namespace velmora
