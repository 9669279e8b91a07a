#pragma once

namespace velmora {

/// Told when the connection to the game server goes, and when it is back with the role in play again. Register with
/// `SocketComm::registerObserver`; an observer that is destroyed removes itself. A screen that is one is registered by
/// its base while it is on the stage.
class SocketObserver {
 public:
  virtual void onConnectStatusChange(bool connected) = 0;

 protected:
  ~SocketObserver();
};

}  // namespace velmora
