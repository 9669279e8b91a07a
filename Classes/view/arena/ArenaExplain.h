#pragma once

#include "Classes/view/common/ViewPanel.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// One group's card: its picture and name, and either the places it holds (the top group) or how many of its best
/// may fight for promotion. The player's own group is framed.
class ArenaPhase : public lumo::Widget {
 public:
  static ArenaPhase* create(int group, int own) {
    return engine::makeWith<ArenaPhase>(&ArenaPhase::initCard, group, own);
  }
  bool initCard(int group, int own);
};

/// The arena's groups side by side, the best on the right.
class ArenaExplain : public ViewPanel {
 public:
  static ArenaExplain* create() { return engine::make<ArenaExplain>(); }
  bool init() override;

  void updateUI();
};

}  // namespace velmora
