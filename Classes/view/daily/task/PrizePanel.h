#pragma once

#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

/// The prizes of one stage of the day's activity points, with the button that draws them once the points suffice, a
/// hint of the points needed before that, or the mark of a prize already drawn.
class PrizePanel : public RightClosePanel {
 public:
  /// The argument is a map whose "type" is the stage, 1 to 4.
  /// `stage` counts from 1.
  static PrizePanel* create(int stage) { return engine::makeWith<PrizePanel>(&PrizePanel::open, stage); }
  /// A map whose "type" is the stage.
  static PrizePanel* create(const Value& argument) { return engine::make<PrizePanel>(argument); }
  using RightClosePanel::init;
  bool init(const Value& argument);
  bool open(int stage);
};

}  // namespace velmora
