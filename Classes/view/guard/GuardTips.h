#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// A guard dungeon that cannot be entered now: its title, its text, its defenders and what it may give.
class GuardTips : public ViewPanel {
 public:
  /// Shows nothing for an activity without its rows.
  static void show(int activityId);
  static GuardTips* create(int activityId) { return engine::makeWith<GuardTips>(&GuardTips::open, activityId); }
  bool open(int activityId);

 private:
  void createHeros();
  void createPrize();

  int activityId_ = 0;
};

}  // namespace velmora
