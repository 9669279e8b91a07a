#pragma once

#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The one shared toast: a short text that rises into view, stays a moment and fades.
class ToastView : public ViewPanel {
 public:
  /// Replaces the text of a toast that is showing.
  static void Toast(const std::string& text, float seconds = 1.0f);
};

}  // namespace velmora
