#pragma once

#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/reward/CommonResult.h"

namespace velmora {

/// The rewards of a promotion to a higher arena group. Closing it lets the arena show what waits after it.
class ArenaUpgradePrizePanel : public CommonResult {
 public:
  static ArenaUpgradePrizePanel* create() { return engine::make<ArenaUpgradePrizePanel>(); }
  bool init() override;

  /// Right after the popup has opened, before its band is filled.
  void loadData(const std::vector<PrizeRes>& prizes) { prizes_ = prizes; }

  void onExit() override;

 protected:
  void showData(lumo::Box* box) override;

 private:
  std::vector<PrizeRes> prizes_;
};

}  // namespace velmora
