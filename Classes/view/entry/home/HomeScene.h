#pragma once

#include "Classes/app/ViewRoles.h"
#include "Classes/view/common/ViewScene.h"

namespace velmora {

class HomeMapLayer;
class HomeUILayer;

/// The home town: the scrolling map with its people, and the HUD over it. Each time it comes back to the top it
/// refreshes the HUD, lets the town's first dialogue and guide steps run, and plays the town's music.
class HomeScene : public ViewScene, public NpcWalker {
 public:
  static HomeScene* create() { return engine::make<HomeScene>(); }
  bool init() override;

  void onFocus() override;
  void onWindowResized(Size before) override;
  void onNewbie(int);

  /// Walks the own character to the NPC and calls back on arrival; NPC 0 only forgets an earlier visit.
  void gotoNPC(uint32_t npcId, const Value& argument, Arrival onArrival) override;
  /// Opens the feature through its HUD button.
  void openSystem(int feature);

  HomeMapLayer* getMapLayer() const { return map_; }
  HomeUILayer* getUILayer() const { return hud_; }

 private:
  HomeMapLayer* map_ = nullptr;
  HomeUILayer* hud_ = nullptr;
};

}  // namespace velmora
