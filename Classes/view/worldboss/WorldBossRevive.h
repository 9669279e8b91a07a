#pragma once

#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/Layout.h"
#include "engine/scene/ColorLayer.h"

namespace velmora {

/// Covers the hall while the cool-down after a boss battle runs: the last battle's damage, the time left and a revive
/// for money. It hides itself when the time is up or the revive is bought, and keeps the map from taps while shown.
class WorldBossRevive : public Replying<engine::ColorLayer> {
 public:
  static WorldBossRevive* create() { return engine::make<WorldBossRevive>(); }
  bool init() override;

  void updateUI();
  void onReviveClicked();

  void onSocketData(CommData* data) override;

 private:
  Layout layout_;
};

}  // namespace velmora
