#pragma once

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// A duel on a cell of the dice board.
class RichBattleMgr : public BattleMgr {
 public:
  static RichBattleMgr* getInstance() { return install<RichBattleMgr>(); }

  void startBattle(uint32_t zoneId);
};

}  // namespace velmora
