#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// Another member of the player's team: head, name, level, battle point and heroes, with buttons that ask him to be a
/// friend or open a whisper to him. Opened on his role id; by type, on its decimal text.
class TeamwarPlayerInfoPanel : public ViewPanel {
 public:
  static TeamwarPlayerInfoPanel* create(uint64_t roleId) { return engine::make<TeamwarPlayerInfoPanel>(roleId); }
  using ViewPanel::init;
  bool init(uint64_t roleId);
  void onEnter() override;

  void updateUI();

 private:
  void showMember();
  void whisper();

  uint64_t roleId_ = 0;
  bool filled_ = false;
};

}  // namespace velmora
