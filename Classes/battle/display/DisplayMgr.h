#pragma once

#include <memory>
#include <string>

#include "Classes/battle/DisplayData.h"
#include "Classes/battle/DisplayPlayer.h"

namespace velmora {

class BattleDO;
class BattleDS;
class BattleMgr;
class BattleRole;
class BattleScene;
class BattleUI;

/// Plays the simulation's display records on the scene, the heads-up display and the figures, one record at a time,
/// and stays busy for each record's wait. It also turns the frame events of every attack movement into the targets'
/// reactions, numbers and bars, always from the attack's own record and never from the roles' live state.
class DisplayMgr : public DisplayPlayer {
 public:
  DisplayMgr() = default;
  DisplayMgr(const DisplayMgr&) = delete;
  ~DisplayMgr() override;

  void setDS(BattleDS* ds) { ds_ = ds; }
  void setScene(BattleScene* scene) { scene_ = scene; }
  BattleScene* getScene() const { return scene_; }
  void pushQueue(DisplayData& record);
  /// Hands the figure's attack events to this player, for as long as the player lives.
  void bindFigure(BattleDO& figure);

  void update(float seconds) override;
  bool isBusy() const override { return busy_; }
  void clear() override;
  void execute();

  float exeUIDisplay(DisplayData& record);
  float exeRoleDisplay(DisplayData& record);
  float exeRoleAttack(DisplayData& record);

  void onAttackRhythm(const std::string& event);
  void onAttackComplete(const std::string& movement);
  void onFinalAttackStart();
  void onFinalAttackEnd();
  void updateRoleDOAttr(BattleDO* figure, int hp, int maxHp, int sp, int spMax);

  EnumDisplayType getCurrentType() const { return currentType_; }
  BattleAtk* getCurrentAttack() const { return currentAttack_; }
  int getHitCounter() const { return hitCounter_; }
  float getElapsed() const { return elapsed_; }
  float getReleaseTime() const { return releaseTime_; }

 protected:
  /// The wait of a record has run out; the next one starts right after this.
  virtual void onRecordFinished(const DisplayData& /*record*/) {}

  BattleMgr* manager() const;
  BattleUI* hud() const;

 private:
  void refreshFrame(BattleRole& role);
  void refreshOwnFrames();
  void showRecordedBars(BattleRole& role, float hpRatio, float spRatio);
  bool isCounterStruckBack(const BattleAtk& attack) const;
  void hitTarget(BattleRole& target, size_t hit, bool lastHit);
  /// The world boss's damage counter shows what the boss has lost by the hit points shown so far, which is what the
  /// battle's result counts: shields, heals and ticks that no bubble shows change them as well.
  void showBossLoss(const BattleRole& role, int64_t hpShown);

  /// The figures' callbacks hold on to this; they outlive the player when the field stays up after the battle.
  std::shared_ptr<DisplayMgr*> self_ = std::make_shared<DisplayMgr*>(this);
  BattleDS* ds_ = nullptr;
  BattleScene* scene_ = nullptr;
  BattleAtk* currentAttack_ = nullptr;
  EnumDisplayType currentType_ = EnumDisplayType::None;
  DisplayData currentRecord_;
  int hitCounter_ = 0;
  bool busy_ = false;
  float elapsed_ = 0;
  float releaseTime_ = -1.0F;
};

/// The tutorial's player: each record that has been seen to its end may stop the battle for a dialogue or a guide.
class FirstDisplayMgr : public DisplayMgr {
 protected:
  void onRecordFinished(const DisplayData& record) override;
};

}  // namespace velmora
