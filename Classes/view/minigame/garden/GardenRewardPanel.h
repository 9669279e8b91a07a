#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// One reward box of the garden: its rewards, and either a way to take them or, for a box taken already or out of
/// reach, a way back with the points it needs. It shows the box as it was when opened.
class GardenRewardPanel : public ViewPanel {
 public:
  /// The box's row id. Null when the tables lack the box.
  static GardenRewardPanel* create(int box) { return engine::make<GardenRewardPanel>(box); }
  using ViewPanel::init;
  bool init(int box);

 private:
  void showRewards(const std::vector<std::vector<int>>& rewards);
  void claimed();

  int box_ = 0;
};

}  // namespace velmora
