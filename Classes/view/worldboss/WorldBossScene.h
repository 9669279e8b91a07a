#pragma once

#include "Classes/view/common/ViewScene.h"

namespace velmora {

class WorldBossLayer;

/// The world boss's hall. It asks the server in unless it comes back from a battle, when the server sends the hall on
/// its own; and it asks in again whenever the role enters the game anew on another connection.
class WorldBossScene : public ViewScene {
 public:
  static WorldBossScene* create() { return engine::make<WorldBossScene>(); }
  bool init() override;

  void sendEnterBossHall();
  void onWindowResized(Size before) override;

 private:
  WorldBossLayer* layer_ = nullptr;
};

}  // namespace velmora
