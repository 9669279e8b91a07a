#pragma once

#include "Classes/view/common/DataProtocol.h"
#include "engine/scene/Layer.h"

namespace velmora {

class WorldBossMapLayer;
class WorldBossUILayer;

/// Holds the hall's map, its HUD above and the revive panels between them, and opens the revive panel and the summary
/// when the boss's news calls for them.
class WorldBossLayer : public Replying<engine::Layer> {
 public:
  static WorldBossLayer* create() { return engine::make<WorldBossLayer>(); }
  bool init() override;

  void setUIBackBtnEnable(bool enabled);
  /// No further battle starts from this hall.
  void stopRole();

  WorldBossMapLayer* getMapLayer() const { return map_; }
  WorldBossUILayer* getUILayer() const { return ui_; }

 private:
  void showRevive();
  void checkSummary();

  WorldBossMapLayer* map_ = nullptr;
  WorldBossUILayer* ui_ = nullptr;
};

}  // namespace velmora
