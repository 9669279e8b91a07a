#pragma once

#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// The in-box: every mail, newest first, or a tip when there is none. A row opens the mail reader. It follows the
/// server's pushes while it is open.
class MailPanel : public ViewPanel {
 public:
  static MailPanel* create() { return engine::make<MailPanel>(); }
  bool init() override;

  /// Draws the held list from its start.
  void updateUI();

  void onEnter() override;

 private:
  GridBinder grid_;
  /// The in-box, asked for again when a cut takes the answer.
};

}  // namespace velmora
