/*
 * Runs an attempt on the world boss: startBattle sends the attack, onBattleStart puts the boss's
 * name and hit point ratio on display, and exeResult adds the damage dealt. Won or lost,
 * showResult opens no result panel but returns to the world boss scene.
 */
#include "Classes/battle/modes/BossBattleMgr.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Battle.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "battle.pb.h"

namespace velmora {

bool BossBattleMgr::startBattle(uint32_t activityId, uint32_t zoneId) {
  return prepare(EnumBattleType::WorldBoss, zoneId) && requests::attackBoss(activityId, zoneId);
}

void BossBattleMgr::onEntryRefused(const CommData& refusal) {
  // A boss already in a fight is the one refusal that skips the base class's handling.
  if (refusal.getErrorCode() != msg::battle::eErrorcodeBattle_BossIsInFight) BattleMgr::onEntryRefused(refusal);
}

void BossBattleMgr::onBattleStart() {
  BattleMgr::onBattleStart();
  presenter_->setBossName(getBoss()->getName());
  presenter_->setBossPercentage(getBoss()->getHpRatio());
}

void BossBattleMgr::exeResult() {
  presenter_->setBossDamage(getBossDamage());
  BattleMgr::exeResult();
}

void BossBattleMgr::showResult(bool, const engine::Value&) {
  worldBoss().setPrevScene(WorldBossInfo::PrevScene::Battle);
  worldBoss().setShowKill(isConfirmedWin());
  worldBoss().setBattleResult(isConfirmedWin());
  // The scene is shown last, so that the outcome is already stored when it opens.
  ViewMgr::getInstance()->showScene(SceneType::WorldBoss);
}

}  // namespace velmora
