#pragma once

#include "engine/base/Handle.h"

namespace engine {
class EventListener;
}

namespace velmora {

class CommData;

/// Mix-in for whatever reacts to the game server's replies. While reception is on, every reply reaches `onSocketData`,
/// also when the object is hidden, paused or off the screen.
class DataProtocol {
 public:
  virtual void setReceiveSocketData(bool enable);
  /// `data` is valid during the call only.
  virtual void onSocketData(CommData* /*data*/) {}

 protected:
  DataProtocol() = default;
  DataProtocol(const DataProtocol&) = delete;
  virtual ~DataProtocol();

 private:
  void stopListening();

  engine::Handle<engine::EventListener> listener_;
};

/// Shows a refusal's text as a toast, and says whether the reply was one: `if (toastIfRefused(data)) return;`.
bool toastIfRefused(const CommData* data);

}  // namespace velmora
