#pragma once

#include "Classes/view/common/BasePanel.h"

namespace velmora {

/// The gate to today's boss: its portrait, name and tale, the time until it appears or the name of whoever felled it,
/// the schedule of the next bosses, the rewards, and the way into the hall.
class WorldBossEntryPanel : public BasePanel {
 public:
  static WorldBossEntryPanel* create() { return engine::make<WorldBossEntryPanel>(); }
  bool init() override;

  void updateUI();

 private:
  /// The line that tells until when the boss that has come stays in its hall.
  void showStay(bool shown);
};

}  // namespace velmora
