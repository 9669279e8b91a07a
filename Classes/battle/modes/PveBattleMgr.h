#pragma once

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// A story level: the formation against the zone's waves.
class PveBattleMgr : public BattleMgr {
 public:
  static PveBattleMgr* getInstance() { return install<PveBattleMgr>(); }

  void startBattle(uint32_t zoneId);
};

}  // namespace velmora
