#pragma once

#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

/// The prizes of one stage of the day's activity points, with the button that draws them once the points suffice, a
/// hint of the points needed before that, or the mark of a prize already drawn.
class PrizePanel : public RightClosePanel {
 public:
  /// `stage` counts from 1, to 4.
  static PrizePanel* create(int stage) { return engine::make<PrizePanel>(stage); }
  using RightClosePanel::init;
  bool init(int stage);
};

}  // namespace velmora
