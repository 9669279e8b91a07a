#pragma once

#include "Classes/view/common/BasePanel.h"

namespace velmora {

/// The difficulties of a gold or experience activity, and its entries left today. Its opener has selected the
/// activity in the model too.
class ActivityStoryDifficulty : public BasePanel {
 public:
  static ActivityStoryDifficulty* create(int activityId) {
    return engine::makeWith<ActivityStoryDifficulty>(&ActivityStoryDifficulty::open, activityId);
  }

  using BasePanel::init;
  bool open(int activityId);

  void onEnter() override;
  void onCrossDay() override { updateUI(); }

 private:
  void updateUI();
  void choose(unsigned index);

  int activityId_ = 0;
};

}  // namespace velmora
