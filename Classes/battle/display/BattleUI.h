#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/BattleTypes.h"
#include "Classes/battle/display/hud/AvatarFrame.h"
#include "Classes/view/common/Layout.h"
#include "engine/base/Geometry.h"

namespace velmora {

class BattleProgress;
class BuffIcon;
class DropBox;
class PursueAtkAnim;

/// The heads-up display of a battle: the own heroes' frames (a tap casts a spell), the round, the zone buff, the wave
/// progress and banners, the combo, the world boss bar, the treasure counter, the pause button and the speed and
/// auto-fight controls with their unlock rules.
class BattleUI : public ViewNode {
 public:
  static BattleUI* create(EnumBattleType type, uint8_t waveCount, uint32_t buffId, bool hasDrop);

  bool init(EnumBattleType type, uint8_t waveCount, bool hasDrop);
  void setBuffcfgId(uint32_t buffId);
  void handlerButton(lumo::Widget* button, lumo::TouchType type) override;

  void initAvatarFrames(const RoleList& roles);
  /// The heroes' frames in a row across the middle of the window, as it is now.
  void placeAvatarFrames();
  void handlerAvatarFrame(AvatarFrame* frame);
  void updateAvatarFrameStatus(uint32_t roleId, AvatarFrame::Status status);
  AvatarFrame* findAvatarFrameById(uint32_t roleId) const;
  void updateAvatarFrame(uint32_t roleId, float hpFraction, float spFraction);
  const std::vector<AvatarFrame*>& getAvatarFrames() const { return avatarFrames_; }

  void combo(uint16_t count);
  void showCombo();
  void hideCombo();
  void updateRound(uint16_t waveRound, uint16_t battleRound, uint16_t roundLimit);
  void showBuffIcon();
  void showName(const std::string& zoneName);
  void nextWave(int waveIndex, bool boss);
  void playAutoFightOpen();
  void skillPrepare(const RoleList& roles, EnumRoleType type, float delay);
  void skillPrepare(const std::vector<uint32_t>& cids, EnumRoleType type, float delay);

  void setBossName(const std::string& name);
  void setBossPercentage(float fraction);
  void setBossDamage(int64_t damage);
  void addBossDamage(int64_t damage);
  void dropTreasureBox(engine::Vec2 from);

  void setDefaultAutoFight();
  void setAutoFight(bool on);
  void setSpeed(int speed);
  void setDebugMode(bool on) { debugMode_ = on; }
  bool canSpeedUp() const;
  bool canAutoFight() const;
  int getPropalMaxSpeed() const;
  void filmEndEffect(const std::function<void()>& done);
  void battleEnd();

  bool isAutoFight() const { return autoFight_; }
  bool isAutoLocked() const { return autoLocked_; }
  /// The speed whose control shows, 1 to 4.
  int getShownSpeed() const;
  BattleProgress* getProgress() const { return progress_; }
  BuffIcon* getBuffIcon() const { return buffIcon_; }
  DropBox* getDropBox() const { return dropBox_; }
  int64_t getTotalBossDamage() const { return totalBossDamage_; }

 private:
  void showSpeed(int speed);
  void changeSpeed(int speed);
  void slideAcross(lumo::Widget* banner, float hold);

  BattleProgress* progress_ = nullptr;
  BuffIcon* buffIcon_ = nullptr;
  std::vector<AvatarFrame*> avatarFrames_;
  PursueAtkAnim* skillPrepareAnim_ = nullptr;
  DropBox* dropBox_ = nullptr;
  EnumBattleType battleType_ = EnumBattleType::None;
  uint8_t waveCount_ = 1;
  int64_t totalBossDamage_ = 0;
  bool autoFight_ = false;
  bool autoLocked_ = false;
  bool debugMode_ = false;
};

}  // namespace velmora
