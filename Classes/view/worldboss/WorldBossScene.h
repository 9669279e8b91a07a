#pragma once

#include "Classes/comm/SocketObserver.h"
#include "Classes/view/common/ViewScene.h"

namespace velmora {

class WorldBossLayer;

/// The world boss's hall. It asks the server in unless it comes back from a battle, when the server sends the hall on
/// its own; and it asks in again whenever the connection comes back.
class WorldBossScene : public ViewScene, public SocketObserver {
 public:
  static WorldBossScene* create() { return engine::make<WorldBossScene>(); }
  bool init() override;

  void onEnter() override;
  void onExit() override;

  void sendEnterBossHall();
  void onConnectStatusChange(bool connected) override;

 private:
  WorldBossLayer* layer_ = nullptr;
};

}  // namespace velmora
