#pragma once

#include "Classes/view/common/Layout.h"
#include "lumo/action/PressScale.h"

namespace velmora {

/// A card of the activity screens. It gives more under the finger than a plain cell does.
class ActivityCard : public ViewCell {
 public:
  static constexpr float kPressedScale = 0.95f;

  void onFocus() override { lumo::runPressScale(*this, kPressedScale, kPressTag); }
  void onBlur() override { lumo::runPressScale(*this, 1, kPressTag); }

 private:
  static constexpr int kPressTag = 90001;
};

}  // namespace velmora
