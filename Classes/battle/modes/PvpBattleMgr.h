#pragma once

#include <string>

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// An arena battle against another player's formation.
class PvpBattleMgr : public BattleMgr {
 public:
  static PvpBattleMgr* getInstance() { return install<PvpBattleMgr>(); }

  /// `method` is the request's: 1 a promotion, 2 a challenge. A promotion has no opponent id.
  void startBattle(uint32_t method, uint32_t place, uint64_t opponentId);

 protected:
  void initBattleDataFromServerRes(const Reply* reply) override;
  void showResult(bool flag, const engine::Value& value) override;

 private:
  struct Opponent {
    uint64_t roleId = 0;
    std::string name;
    uint32_t leaderId = 0;
    uint32_t level = 0;
  };

  void recordRankSwap() const;

  uint32_t place_ = 0;
  Opponent opponent_;
  bool noResultData_ = false;
};

}  // namespace velmora
