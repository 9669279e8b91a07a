#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// An arena opponent: his head, name, level, place in his group, wins, battle power, honour rate and formation, and
/// the fight button, which decides between no fights left, buying one, fighting, and clearing the wait.
class PlayerInfoPanel : public ViewPanel {
 public:
  /// The argument holds the opponent's role id in decimal.
  static PlayerInfoPanel* create(const Value& argument) { return engine::make<PlayerInfoPanel>(argument); }
  using ViewPanel::init;
  bool init(const Value& argument);

  void updateInfo();
  void onArenaFightClicked();

 private:
  uint64_t roleId_ = 0;
};

}  // namespace velmora
