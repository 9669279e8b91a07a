#pragma once

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"
#include "lumo/core/Forward.h"

namespace velmora {

class AvatarIcon;
class BattleRole;

/// One hero of the victory panel: its icon, its level and an exp bar that fills with what the battle brought,
/// levelling up on the way (never beyond the account's level), with a "+N" counter of the exp gained so far. The gain
/// runs as the frame is drawn, so a frame that is not shown does not advance.
class ResultAvatarFrame : public engine::Node {
 public:
  static ResultAvatarFrame* create() { return engine::make<ResultAvatarFrame>(); }

  bool init() override;
  /// Shows the hero as it was before the battle's gain.
  void load(const BattleRole* role);
  /// Clamped to 0..1; a bar narrower than 6 is hidden.
  void setPercentage(float fraction);
  /// Gains below 1, and gains at the last level, are ignored. A gain under way is completed first.
  void addExp(int amount);
  void upgrade();

  void update(float seconds) override;

  int getLevel() const { return level_; }
  int getExp() const { return exp_; }
  int getNextExp() const { return nextExp_; }
  bool isAnimating() const { return animating_; }

 private:
  /// Whether the hero may pass to the next level now; if so, it does.
  bool tryLevelUp();
  void showLevel();
  void showShare(int exp);
  void setBarWidth(float width);

  AvatarIcon* icon_ = nullptr;
  lumo::Image* barBack_ = nullptr;
  lumo::ScaleImage* barFront_ = nullptr;
  lumo::Image* upgradeImage_ = nullptr;
  lumo::Label* gainLabel_ = nullptr;
  lumo::Label* levelLabel_ = nullptr;
  int exp_ = 0;
  int nextExp_ = 0;  // 0 at the last level
  int levelExp_ = 0;
  int level_ = 0;
  int pendingExp_ = 0;
  bool animating_ = false;
  float elapsed_ = 0;
  float duration_ = 0;
};

}  // namespace velmora
