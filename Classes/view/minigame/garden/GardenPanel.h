#pragma once

#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// The garden of a role's first week: tasks by day and by tab, each with its progress and rewards, and a bar of
/// reward boxes that the points of finished tasks open. It closes when the garden ends.
class GardenPanel : public ViewPanel {
 public:
  static GardenPanel* create() { return engine::make<GardenPanel>(); }
  bool init() override;

  void onEnter() override;
  void onExit() override;
  void onCrossDay() override;

 private:
  void createReward();
  void updateReward();
  void onMainMenuClicked(int index);
  void updateSubMenu();
  void onSubMenuClicked(int index);
  void updateGardenItem();
  void updateMainMenuRedPoint();
  void updateSubMenuRedPoint();
  void startCountdown();
  /// A burst of task notices makes one refresh, a while after the last.
  void delayRefresh();
  void onTaskRewardTaken(int taskId);

  int refreshDelay_ = 0;
  GridBinder days_;
  GridBinder tabs_;
  GridBinder tasks_;
};

}  // namespace velmora
