#pragma once

#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// What the guide manager needs of the panel that shows its steps.
class NewbieOverlay : public ViewPanel {
 public:
  ~NewbieOverlay() override { NewbieMgr::layerDestroyBefore(this); }

  /// Shows a row, pointing at `focus` if there is one.
  virtual void load(uint32_t rowId, Node* focus) = 0;
  /// Shows nothing until the next step.
  virtual void fadeOut() = 0;
  /// Whether a step is on screen, as opposed to the pause between two.
  virtual bool showsStep() const = 0;
  /// Where the step's words and the guide beside them show on the window, which a passing message keeps clear of;
  /// empty while none show.
  virtual Rect wordsShown() const { return {}; }
};

}  // namespace velmora
