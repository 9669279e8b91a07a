#pragma once

#include <string>

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// The robbery of another player's cargo, or the revenge for one.
class EscortBattleMgr : public BattleMgr {
 public:
  static EscortBattleMgr* getInstance() { return install<EscortBattleMgr>(); }

  void startRobBattle(uint64_t ownerId, const std::string& opponentName);
  /// `times` and `robTimes` come from the record of the robbery; `helperId` is a friend or 0.
  void startRevengeBattle(uint64_t robberId, const std::string& opponentName, uint32_t times, uint32_t robTimes,
                          uint64_t helperId);

 protected:
  void showResult(bool flag, const engine::Value& value) override;

 private:
  std::string opponentName_;
};

}  // namespace velmora
