#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// Another player's summary: name, level, battle point, leading hero and formation, and the place in the ranking it
/// was opened from. Opened on the place and the player, `views.open<RankFormation>(From::Tower, roleId)`; by type,
/// with a map of "type" (0 ranking, 1 tower, 2 role menu) and "roleid" in decimal.
class RankFormation : public ViewPanel {
 public:
  enum class From { Ranking = 0, Tower = 1, Friends = 2 };

  static RankFormation* create(From from, uint64_t roleId) {
    return engine::makeWith<RankFormation>(&RankFormation::open, from, roleId);
  }
  bool open(From from, uint64_t roleId);

  void onEnter() override;

 private:
  void updateUI();
  void updateUICommon();
  void updateUIRank();
  /// Opened from the tower or a role menu, the popup has no ranking to place the player in.
  void updateUITower();
  void updateUIFriends();

  int type_ = -1;
  uint64_t roleId_ = 0;
};

}  // namespace velmora
