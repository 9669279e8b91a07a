#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// Another player's summary: name, level, battle point, leading hero and formation, and the place in the ranking it
/// was opened from. Opened with a map of "type" (0 ranking, 1 tower, 2 role menu) and "roleid" in decimal.
class RankFormation : public ViewPanel {
 public:
  enum class From { Ranking = 0, Tower = 1, Friends = 2 };

  static RankFormation* create(const Value& argument) { return engine::make<RankFormation>(argument); }
  bool init(const Value& argument);

  void onEnter() override;
  void onExit() override;
  void onSocketData(CommData* data) override;

 private:
  void updateUI();
  void updateUICommon();
  void updateUIRank();

  Value opening_;
  int type_ = -1;
  uint64_t roleId_ = 0;
};

}  // namespace velmora
