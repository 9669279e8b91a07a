#pragma once

#include <string>

namespace velmora {

class SPackage;

/// Hears of a socket's connection and frames, on the main thread. Any of these calls may destroy the socket.
class SocketDelegate {
 public:
  virtual void onConnecting() = 0;
  virtual void onReconnecting(unsigned attempt, unsigned maximum) = 0;
  /// An attempt has succeeded, or one made on request has failed.
  virtual void onConnected(bool success, const std::string& message) = 0;
  /// The connection has been lost, and reconnecting is allowed.
  virtual void onFlashOff() = 0;
  /// The connection is gone for good.
  virtual void onDisconnected() = 0;
  /// The frame lasts for the call, unless a handle to it is kept.
  virtual void onRecvData(SPackage* frame) = 0;

 protected:
  ~SocketDelegate() = default;
};

struct SocketParameters {
  std::string host;  ///< dotted IPv4
  int port = 0;
  unsigned maxReconnects = 0;
  float reconnectInterval = 0;  ///< seconds
};

/// Tells a socket where to connect.
class SocketDatasource {
 public:
  virtual SocketParameters parameters() = 0;

 protected:
  ~SocketDatasource() = default;
};

}  // namespace velmora
