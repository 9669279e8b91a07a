#pragma once

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/reward/CommonResult.h"

namespace velmora {

/// The end of a visit to the boss hall: the boss has fallen, to another's blow or the player's own, or its time is
/// over. It shows the day's damage with its share of the boss, the place in the ranking and a word on the rewards, and
/// takes the player out of the hall as it closes.
class WorldBossCommon : public CommonResult {
 public:
  enum class Type { Killed = 0, OwnKill = 1, TimeOver = 2 };

  static void Show(Type type);
  static WorldBossCommon* create(Type type) { return engine::makeWith<WorldBossCommon>(&WorldBossCommon::open, type); }
  bool open(Type type);

  void pullDamageList();
  void updateRank();

  void onExit() override;

 protected:
  void showData(lumo::Box* box) override;

 private:
  Layout rows_;
};

}  // namespace velmora
