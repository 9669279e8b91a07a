#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// A guard dungeon that cannot be entered now: its title, its text, its defenders and what it may give.
class GuardTips : public ViewPanel {
 public:
  /// Shows nothing for an activity without its rows.
  static void show(const Value& activityId);
  static GuardTips* create(const Value& activityId) {
    return engine::makeWith<GuardTips>(&GuardTips::open, activityId);
  }
  bool open(const Value& activityId);

 private:
  void createHeros();
  void createPrize();

  int activityId_ = 0;
};

}  // namespace velmora
