#pragma once

#include <string>

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// A tower floor against its monsters, or the robbery of a slot that another player holds.
class TowerBattleMgr : public BattleMgr {
 public:
  static TowerBattleMgr* getInstance() { return install<TowerBattleMgr>(); }

  void startTowerBattle(uint32_t floor, uint32_t zoneId);
  void startTowerRobBattle(uint32_t floor, uint32_t slot, const std::string& opponentName);

  uint32_t getFloor() const { return floor_; }
  uint32_t getSlot() const { return slot_; }

 protected:
  void initBattleDataFromServerRes(const Reply* reply) override;
  void showResult(bool flag, const engine::Value& value) override;

 private:
  uint32_t floor_ = 0;
  uint32_t slot_ = 0;
  std::string opponentName_;
};

}  // namespace velmora
