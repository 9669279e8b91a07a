#pragma once

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// A guard dungeon, in which the heroes that it favours fight with a buff and an aura.
class GuardBattleMgr : public BattleMgr {
 public:
  static GuardBattleMgr* getInstance() { return install<GuardBattleMgr>(); }

  void startBattle(uint32_t activityId, uint32_t zoneId);
  const DefendCfg* getCfg() const { return findGuardCfg(entry_.zoneId, entry_.activityId); }

 protected:
  void initHeroEffect() override;
};

}  // namespace velmora
