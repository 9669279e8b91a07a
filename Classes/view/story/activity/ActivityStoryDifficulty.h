#pragma once

#include "Classes/view/common/BasePanel.h"

namespace velmora {

/// The difficulties of the gold or experience activity that the model has selected, and its entries left today.
class ActivityStoryDifficulty : public BasePanel {
 public:
  static ActivityStoryDifficulty* create() { return engine::make<ActivityStoryDifficulty>(); }

  using BasePanel::init;
  bool init() override;

  void onEnter() override;
  void onExit() override;
  void onCrossDay() override { updateUI(); }
  void onSocketData(CommData* data) override;

 private:
  void updateUI();
  static void choose(unsigned index);
};

}  // namespace velmora
