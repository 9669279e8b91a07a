#pragma once

#include "Classes/view/common/ViewScene.h"

namespace velmora {

class ArenaMapLayer;
class ArenaUILayer;

/// The arena: the field of opponents under the HUD. Back from a battle it shows, one after the other, the popups that
/// the fight left waiting in the model: the exchange of places, then a promotion's rewards.
class ArenaScene : public ViewScene {
 public:
  static ArenaScene* create() { return engine::make<ArenaScene>(); }
  bool init() override;

  void onFocus() override;
  void onWindowResized(Size before) override;

  /// Opens the next waiting popup once none shows; stops looking for good when nothing waits.
  void checkShowPanel();

  ArenaMapLayer* getMapLayer() const { return map_; }
  ArenaUILayer* getHudLayer() const { return hudLayer_; }

 private:
  ArenaMapLayer* map_ = nullptr;
  ArenaUILayer* hudLayer_ = nullptr;
};

}  // namespace velmora
