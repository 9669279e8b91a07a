#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// An arena opponent: his head, name, level, place in his group, wins, battle power, honour rate and formation, and
/// the fight button, which decides between no fights left, buying one, fighting, and clearing the wait.
class PlayerInfoPanel : public ViewPanel {
 public:
  /// On the opponent's role id.
  static PlayerInfoPanel* create(uint64_t roleId) { return engine::make<PlayerInfoPanel>(roleId); }
  using ViewPanel::init;
  bool init(uint64_t roleId);

  void updateInfo();
  void onArenaFightClicked();

 private:
  uint64_t roleId_ = 0;
};

}  // namespace velmora
