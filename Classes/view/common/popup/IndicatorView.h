#pragma once

#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The busy indicator, which dims the screen and swallows every touch. It does not count its callers.
class IndicatorView : public ViewPanel {
 public:
  /// An empty text gives the default one.
  static void ShowIndicator(const std::string& text = {});
  static void HideIndicator();
};

}  // namespace velmora
