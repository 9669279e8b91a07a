/*
 * Starts a jar battle, lists the files it has to load, and shows a team victory or a defeat.
 */
#include "Classes/battle/modes/TeamBattleMgr.h"

#include "Classes/comm/requests/Battle.h"

namespace velmora {

void TeamBattleMgr::startBattle(uint32_t jarId) {
  if (!prepare(EnumBattleType::Team, kTeamZone)) return;
  // The request carries no jar id, so the id is kept in the entry data.
  entry_.jarId = jarId;
  requests::teamBattle();
}

void TeamBattleMgr::prepareResData() {
  presenter_->listEffectFiles(resources_);
  listRoleFiles(BattleSide::Own, EnumRoleType::Hero);
  listRoleFiles(BattleSide::Enemy, EnumRoleType::Monster);
}

void TeamBattleMgr::showResult(bool, const engine::Value& value) {
  if (isConfirmedWin()) {
    presenter_->showTeamVictory();
  } else {
    presenter_->showDefeat(battleType_, false, value);
  }
}

}  // namespace velmora
