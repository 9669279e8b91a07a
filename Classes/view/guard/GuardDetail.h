#pragma once

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

/// One guard dungeon: its name and tale, the entries left today, the defenders with what each brings, and its
/// difficulties, each of which opens its stage; with no entry left the player is offered another.
class GuardDetail : public BasePanel {
 public:
  static GuardDetail* create(int activityId) { return engine::makeWith<GuardDetail>(&GuardDetail::open, activityId); }
  bool open(int activityId);

  void onEnter() override;

  void updateUI();
  void createHeros();

 private:
  void choose(unsigned index);

  int activityId_ = 0;
  Layout body_;
};

}  // namespace velmora
