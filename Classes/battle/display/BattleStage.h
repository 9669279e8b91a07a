#pragma once

#include <memory>

#include "Classes/battle/BattlePresenter.h"
#include "engine/base/Handle.h"

namespace velmora {

class BattleScene;
class BattleUI;

/// What a watched battle shows: its scene, figures, heads-up display and result panels. Installed once at launch;
/// battles that nobody watches (the server's replays, tests of the rules) keep the plain presenter.
class BattleStage : public BattlePresenter {
 public:
  /// Makes every later battle show itself.
  static void install();

  explicit BattleStage(BattleMgr& battle) : battle_(battle) {}

  std::unique_ptr<DisplayPlayer> createDisplayMgr() override;
  std::unique_ptr<DisplayPlayer> createFirstDisplayMgr() override;

  void listEffectFiles(FileList& files) override;
  void listRoleFiles(const std::vector<uint32_t>& cids, EnumRoleType type, FileList& files) override;
  void listZoneMonsterFiles(uint32_t zoneId, FileList& files) override;

  void showScene() override;
  bool loadResource(const FileList& files) override;
  void bindPlayer(DisplayPlayer& player) override;
  void pauseScene() override;
  void resumeScene() override;
  void focusScene() override;
  void darkOut() override;

  void attachFigure(BattleRole& role) override;
  void enterField(BattleRole& role) override;
  void playDeath(BattleRole& role) override;
  void switchAngryEffect(BattleRole& role, bool on) override;
  void hideBuff(BattleRole& role, uint32_t statusId) override;
  void queueHideBuff(BattleRole& role, uint32_t statusId) override;
  void pauseFigure(BattleRole& role) override;
  void resumeFigure(BattleRole& role) override;

  void initAvatarFrames(const RoleList& roles) override;
  void resetAvatarFrame(uint32_t roleId) override;
  bool isSpellReady(uint32_t roleId) const override;
  engine::Node* avatarFrameOf(uint32_t roleId) const override;
  void setBossName(const std::string& name) override;
  void setBossPercentage(float fraction) override;
  void setBossDamage(int64_t damage) override;
  void battleEnd() override;
  void filmEndEffect(const std::function<void()>& done) override;

  void showVictory(EnumBattleType type, uint32_t grade, const engine::Value& value) override;
  void showDuelVictory(EnumBattleType type, const engine::Value& value) override;
  void showTeamVictory() override;
  void showDefeat(EnumBattleType type, bool flag, const engine::Value& value) override;
  void doQuit(EnumBattleType type, EnumBattleResult result, const engine::Value& value) override;

  BattleScene* getScene() const { return scene_; }
  /// Whether this battle is shown on that scene; it may be dying.
  bool isShownOn(const BattleScene* scene) const { return sceneAddress_ == scene; }

 private:
  BattleUI* hud() const;

  BattleMgr& battle_;
  engine::WeakHandle<BattleScene> scene_;
  const BattleScene* sceneAddress_ = nullptr;
  DisplayPlayer* player_ = nullptr;
};

}  // namespace velmora
