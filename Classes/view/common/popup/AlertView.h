#pragma once

#include <functional>
#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The modal alert: a message with an OK button and, if asked for, a cancel button.
class AlertView : public ViewPanel {
 public:
  /// Told the alert's tag when, and only when, the player confirms.
  using Callback = std::function<void(int tag)>;

  /// The message may hold mark-up. An empty `okText` keeps the layout's caption.
  static void Alert(const std::string& message, int tag = -1, bool showCancel = false, Callback callback = nullptr,
                    const std::string& okText = {});
};

}  // namespace velmora
