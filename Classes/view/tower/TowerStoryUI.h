#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The floor to fight next: its name and story, what its first clear pays, who cleared it lately, and the fight.
/// Filled once; a new floor needs a new panel.
class TowerStoryUI : public ViewPanel {
 public:
  static TowerStoryUI* create() { return engine::make<TowerStoryUI>(); }
  using ViewPanel::init;
  /// False without the floor's row or its zone's.
  bool init() override;

  void updateUI();
};

}  // namespace velmora
