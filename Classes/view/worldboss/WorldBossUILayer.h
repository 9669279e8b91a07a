#pragma once

#include "Classes/view/common/DataLayer.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

class Armature;
class RankDrawer;
class WorldBossLayer;

/// The hall's HUD: the time left, the boss's name and hit points, the own damage and a ranking that slides in from
/// below, the attack that inspires add, and the ways to inspire, to set the formation and to leave. It shows every
/// refusal that reaches it, and goes to the activities once the server has put the player back into the town.
class WorldBossUILayer : public DataLayer {
 public:
  static WorldBossUILayer* create() { return engine::make<WorldBossUILayer>(); }
  bool init() override;

  /// The first refresh waits for the container: a countdown that is over at once stops the container's battles.
  void setWorldBossLayer(WorldBossLayer* container);
  void setBackBtnEnable(bool enabled) { backEnabled_ = enabled; }
  bool isBackBtnEnabled() const { return backEnabled_; }
  /// A lost connection takes the player into the town on the server: that entry is no reason to leave.

  void updateUI();
  void updateInspireEffect();
  void updateBossHp();
  void updateDamageList();
  void onInspireClicked();
  void pullDamageList();
  bool isRankListOpen() const { return rankOpen_; }

  void onSocketData(CommData* data) override;

 private:
  void slideRanking(bool in);
  void leave();

  Layout ranking_;
  RankDrawer* rankDrawer_ = nullptr;
  Armature* inspireEffect_ = nullptr;
  WorldBossLayer* container_ = nullptr;
  bool rankOpen_ = false;
  bool backEnabled_ = false;
  bool loaded_ = false;
  /// The player asked to leave: the town that the server answers with is the way out, news or none.
  bool leaving_ = false;
};

}  // namespace velmora
