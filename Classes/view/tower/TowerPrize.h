#pragma once

#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/common/reward/CommonResult.h"

namespace velmora {

/// The tower's daily reward: what the floor reached pays each day, with the button that takes it. The tower panel
/// opens it and hears the reply.
class TowerPrize : public RightClosePanel {
 public:
  static TowerPrize* create() { return engine::make<TowerPrize>(); }
  using RightClosePanel::init;
  bool init() override;

  void updatePrizeList();
  void handlerFunc(lumo::Widget* widget, lumo::TouchType type);

 private:
  unsigned area_ = 0;
};

/// The daily reward just taken: the table's list of the reward floor, whatever the reply named.
class TowerPrizeResult : public CommonResult {
 public:
  static TowerPrizeResult* create() { return engine::make<TowerPrizeResult>(); }
  using CommonResult::init;
  bool init() override;
  void onExit() override;

 protected:
  void showData(lumo::Box* box) override;
};

}  // namespace velmora
