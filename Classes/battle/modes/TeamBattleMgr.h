#pragma once

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// A team battle against the monsters of one jar.
class TeamBattleMgr : public BattleMgr {
 public:
  static TeamBattleMgr* getInstance() { return install<TeamBattleMgr>(); }

  void startBattle(uint32_t jarId);

 protected:
  void prepareResData() override;
  void showResult(bool flag, const engine::Value& value) override;
};

}  // namespace velmora
