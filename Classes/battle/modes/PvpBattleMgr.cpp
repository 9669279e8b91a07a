/*
 * Runs an arena duel: startBattle sends the challenge, the reply brings the opponent and the
 * place, and showResult uses both. A confirmed win with an opponent id stores two rank cards in
 * the arena data before the victory panel shows; a defeat leaves that data alone.
 */
#include "Classes/battle/modes/PvpBattleMgr.h"

#include "Classes/comm/requests/Battle.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "battle.pb.h"
#include "engine/base/Value.h"

namespace velmora {

void PvpBattleMgr::startBattle(uint32_t method, uint32_t place, uint64_t opponentId) {
  if (!prepare(EnumBattleType::Arena, kArenaZone)) return;
  // Without an opponent id, showResult skips the rank cards and goes straight to the victory
  // panel.
  noResultData_ = opponentId == 0;
  requests::challenge(method, place, opponentId);
}

void PvpBattleMgr::initBattleDataFromServerRes(const Reply* reply) {
  if (const auto* challenge = dynamic_cast<const msg::battle::MessageChallengeResponse*>(reply)) {
    const auto& other = challenge->other();
    place_ = challenge->place();
    opponent_ = {other.roleid(), other.rolename(), other.leaderid(), other.level()};
  }
  BattleMgr::initBattleDataFromServerRes(reply);
}

void PvpBattleMgr::showResult(bool, const engine::Value& value) {
  if (!isConfirmedWin()) return presenter_->showDefeat(battleType_, false, value);
  if (!noResultData_) recordRankSwap();
  presenter_->showDuelVictory(battleType_, value);
}

void PvpBattleMgr::recordRankSwap() const {
  const auto won = static_cast<uint16_t>(place_);
  const auto held = static_cast<uint16_t>(arena().getRank());
  // Each card begins with the new rank, then the old: for a player at 12 who wins place 5, the
  // left one begins 5, 12 and the right one 12, 5.
  arena().setRetLeftData(
      {won, held, player().getRoleName(), account().getLeader(), static_cast<uint16_t>(player().getLv())});
  arena().setRetRightData({held, won, opponent_.name, opponent_.leaderId, static_cast<uint16_t>(opponent_.level)});
  // The ranks on the cards are those of the standing that the arena asks for on the way back.
  arena().awaitStanding(place_, opponent_.roleId);
  arena().pushPanel(ArenaInfo::PanelType::FightResult);
}

}  // namespace velmora
