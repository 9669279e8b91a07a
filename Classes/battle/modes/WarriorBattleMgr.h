/*
 * Starts activity levels through one shared entry, enter, which a subclass can call with its own
 * battle type from its override of startBattle.
 */
#pragma once

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// A level of the experience activity.
class WarriorBattleMgr : public BattleMgr {
 public:
  static WarriorBattleMgr* getInstance() { return install<WarriorBattleMgr>(); }

  virtual void startBattle(uint32_t activityId, uint32_t zoneId);

 protected:
  void enter(EnumBattleType type, uint32_t activityId, uint32_t zoneId);
  void showResult(bool flag, const engine::Value& value) override;
};

}  // namespace velmora
