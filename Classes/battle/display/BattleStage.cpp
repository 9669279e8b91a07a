/*
 * Carries out a battle's display requests by passing them to the scene, the roles' figures, the
 * heads-up display and the result panels. After install() the factory makes a stage for the battle
 * it is given. showScene() comes first, since loading, binding the player and everything on the
 * heads-up display go through the scene it stores. A figure is attached to a role before the role
 * enters the field. When the scene, display or figure is gone, most requests simply do nothing, so
 * the battle can go on without them.
 */
#include "Classes/battle/display/BattleStage.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/app/util/CommonUtil.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/display/DisplayMgr.h"
#include "Classes/battle/display/ResUtil.h"
#include "Classes/battle/display/hud/AvatarFrame.h"
#include "Classes/battle/display/result/ResultLoosePanel.h"
#include "Classes/battle/display/result/ResultUtil.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/battle/display/result/ResultWinRobPanel.h"
#include "Classes/battle/sim/BattleRole.h"

namespace velmora {

// The factory captures nothing: each stage gets its battle as the argument and keeps a reference,
// so the battle must outlive its stage.
void BattleStage::install() {
  BattlePresenter::setFactory(
      [](BattleMgr& battle) -> std::unique_ptr<BattlePresenter> { return std::make_unique<BattleStage>(battle); });
}

BattleUI* BattleStage::hud() const {
  // The scene is held weakly, so the handle is read into a local pointer and tested at each use.
  BattleScene* scene = scene_;
  return scene ? scene->getUI() : nullptr;
}

std::unique_ptr<DisplayPlayer> BattleStage::createDisplayMgr() { return std::make_unique<DisplayMgr>(); }

std::unique_ptr<DisplayPlayer> BattleStage::createFirstDisplayMgr() { return std::make_unique<FirstDisplayMgr>(); }

// The files.

void BattleStage::listEffectFiles(FileList& files) { ResUtil::getBattleEffectFileList(files); }

void BattleStage::listRoleFiles(const std::vector<uint32_t>& cids, EnumRoleType type, FileList& files) {
  ResUtil::getRoleArmFileList(cids, type, files);
}

void BattleStage::listZoneMonsterFiles(uint32_t zoneId, FileList& files) {
  ResUtil::getMonsterArmFileList(zoneId, files);
}

// The scene.

void BattleStage::showScene() {
  BattleScene* scene = BattleScene::create();
  scene_ = scene;
  // This plain address stays after the weak handle has let go of the scene. It is only compared in
  // isShownOn(), never followed.
  sceneAddress_ = scene;
  if (scene) ViewMgr::getInstance()->showScene(scene);
}

bool BattleStage::loadResource(const FileList& files) {
  BattleScene* scene = scene_;
  // False tells the caller that no loading was started, because there is no scene to do it.
  if (!scene) return false;
  scene->loadResource(files);
  return true;
}

void BattleStage::bindPlayer(DisplayPlayer& player) {
  // Any player is remembered, but only a DisplayMgr is given the battle's DS and the scene. The
  // scene is passed as it stands now, so showScene() has to run before this.
  player_ = &player;
  if (auto* display = dynamic_cast<DisplayMgr*>(&player)) {
    display->setDS(battle_.getDS());
    display->setScene(scene_);
  }
}

void BattleStage::pauseScene() {
  if (BattleScene* scene = scene_) scene->pause();
}

void BattleStage::resumeScene() {
  if (BattleScene* scene = scene_) scene->resume();
}

void BattleStage::focusScene() {
  if (BattleScene* scene = scene_) scene->onFocus();
}

void BattleStage::darkOut() {
  if (BattleScene* scene = scene_) scene->darkOut(0);
}

// The figures.

void BattleStage::attachFigure(BattleRole& role) {
  // If no figure can be made the role stays without one, which is why the methods below test
  // getDO() first.
  if (BattleDO* figure = BattleDO::create()) role.associateDO(figure);
}

void BattleStage::enterField(BattleRole& role) {
  BattleScene* scene = scene_;
  BattleDO* figure = role.getDO();
  // A role enters only when both exist, so attachFigure() must have run for it and the scene must
  // still be there.
  if (!scene || !figure) return;
  scene->putRoleIntoBattle(&role);
  figure->updateAttrBySoul();
  // The player given to bindPlayer() is preferred; before that call the battle's own display
  // manager is asked instead.
  if (auto* display = dynamic_cast<DisplayMgr*>(player_ ? player_ : battle_.getDisplayMgr()))
    display->bindFigure(*figure);
}

void BattleStage::playDeath(BattleRole& role) {
  if (BattleDO* figure = role.getDO()) figure->die(false);
}

void BattleStage::switchAngryEffect(BattleRole& role, bool on) {
  if (BattleDO* figure = role.getDO()) figure->switchAngryEffect(on);
}

void BattleStage::hideBuff(BattleRole& role, uint32_t statusId) {
  if (BattleDO* figure = role.getDO()) figure->hideBuff(statusId);
}

void BattleStage::queueHideBuff(BattleRole& role, uint32_t statusId) {
  if (BattleDO* figure = role.getDO()) {
    // Unlike hideBuff(), which acts at once, this puts the hiding among the figure's actions. The
    // parameters are ints, hence the cast of the id.
    figure->pushAction({.type = BattleDO::kHideBuff, .params = {static_cast<int>(statusId)}});
  }
}

void BattleStage::pauseFigure(BattleRole& role) {
  if (BattleDO* figure = role.getDO()) CommonUtil::foreachPause(figure);
}

void BattleStage::resumeFigure(BattleRole& role) {
  if (BattleDO* figure = role.getDO()) CommonUtil::foreachResume(figure);
}

// The heads-up display.

void BattleStage::initAvatarFrames(const RoleList& roles) {
  if (BattleUI* ui = hud()) ui->initAvatarFrames(roles);
}

void BattleStage::resetAvatarFrame(uint32_t roleId) {
  if (BattleUI* ui = hud()) ui->updateAvatarFrameStatus(roleId, AvatarFrame::Status::Normal);
}

bool BattleStage::isSpellReady(uint32_t roleId) const {
  const BattleUI* ui = hud();
  // A missing display or frame counts as not ready, so the caller needs no check of its own.
  const AvatarFrame* frame = ui ? ui->findAvatarFrameById(roleId) : nullptr;
  return frame && frame->getStatus() == AvatarFrame::Status::Ready;
}

engine::Node* BattleStage::avatarFrameOf(uint32_t roleId) const {
  const BattleUI* ui = hud();
  return ui ? ui->findAvatarFrameById(roleId) : nullptr;
}

void BattleStage::setBossName(const std::string& name) {
  if (BattleUI* ui = hud()) ui->setBossName(name);
}

void BattleStage::setBossPercentage(float fraction) {
  if (BattleUI* ui = hud()) ui->setBossPercentage(fraction);
}

void BattleStage::setBossDamage(int64_t damage) {
  if (BattleUI* ui = hud()) ui->setBossDamage(damage);
}

void BattleStage::battleEnd() {
  if (BattleUI* ui = hud()) ui->battleEnd();
}

void BattleStage::filmEndEffect(const std::function<void()>& done) {
  BattleUI* ui = hud();
  // Without a display there is no film to wait for, so the callback runs at once and the caller
  // can carry on.
  if (!ui) return done();
  ui->filmEndEffect(done);
}

// The result.

void BattleStage::showVictory(EnumBattleType type, uint32_t grade, const engine::Value& value) {
  ResultWinPanel::showResult(type, static_cast<int>(grade), value);
}

void BattleStage::showDuelVictory(EnumBattleType type, const engine::Value& value) {
  // Three types have a panel of their own and all others share the rob panel. A new battle type
  // lands there too unless it gets its own case.
  switch (type) {
    case EnumBattleType::Arena: return ResultWinChallengePanel::showResult(type, value);
    case EnumBattleType::TowerRob: return ResultWinTowerRobPanel::showResult(type, value);
    case EnumBattleType::EscortRevenge: return ResultWinRevengePanel::showResult(type, value);
    default: return ResultWinRobPanel::showResult(type, value);
  }
}

/// The team battle's own popup opens its prize boxes.
void BattleStage::showTeamVictory() { ViewMgr::getInstance()->showPanel(PanelType::TeamwarFightWin); }

void BattleStage::showDefeat(EnumBattleType type, bool flag, const engine::Value& value) {
  ResultLoosePanel::showResult(type, flag, value);
}

void BattleStage::doQuit(EnumBattleType type, EnumBattleResult result, const engine::Value& value) {
  ResultUtil::doQuit(type, result, value);
}

}  // namespace velmora
