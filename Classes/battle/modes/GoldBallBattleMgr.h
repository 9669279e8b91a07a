#pragma once

#include "Classes/battle/modes/WarriorBattleMgr.h"

namespace velmora {

/// A level of the gold activity, which differs from the experience one only in how its enemies fall.
class GoldBallBattleMgr : public WarriorBattleMgr {
 public:
  static GoldBallBattleMgr* getInstance() { return install<GoldBallBattleMgr>(); }

  void startBattle(uint32_t activityId, uint32_t zoneId) override {
    enter(EnumBattleType::GoldBall, activityId, zoneId);
  }
};

}  // namespace velmora
