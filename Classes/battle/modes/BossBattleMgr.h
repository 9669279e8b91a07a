#pragma once

#include "Classes/battle/BattleMgr.h"

namespace velmora {

/// One attempt on the world boss, whose hit points carry over from attempt to attempt.
class BossBattleMgr : public BattleMgr {
 public:
  static BossBattleMgr* getInstance() { return install<BossBattleMgr>(); }

  /// Whether the attack went out.
  bool startBattle(uint32_t activityId, uint32_t zoneId);

 protected:
  void onEntryRefused(const CommData& refusal) override;
  void onBattleStart() override;
  void exeResult() override;
  void showResult(bool flag, const engine::Value& value) override;
};

}  // namespace velmora
