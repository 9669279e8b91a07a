#pragma once

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// What the dialogue manager needs of the panel that shows its rows.
class DialogueOverlay : public ViewPanel {
 public:
  ~DialogueOverlay() override { DialogueMgr::layerDestroyBefore(this); }

  /// Shows a row, and calls `DialogueMgr::completeDialogue` with it once the player has dismissed it.
  virtual void load(uint32_t rowId) = 0;
};

}  // namespace velmora
