#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "Classes/comm/CountedSingleton.h"
#include "Classes/comm/transport/SocketDelegate.h"

namespace velmora {

class TcpLink;

/// A setting only: frames are big-endian whatever it says.
enum class EndianType { Big, Little };

/// The game's one TCP client. It makes one connection attempt at a time, and a pump that runs every frame turns what
/// has happened on the connection into calls of its delegate. It knows frames, but no message. Main thread only; no
/// call blocks.
class Socket : public CountedSingleton<Socket> {
 public:
  static void destory() { destroy(); }
  static bool isDestroied() { return !existing(); }
  /// Whether this very socket has been destroyed, for those who hold it across a callback.
  using CountedSingleton::isRetired;

  void setDelegate(SocketDelegate* delegate) { delegate_ = delegate; }
  void setDatasource(SocketDatasource* datasource) { datasource_ = datasource; }
  EndianType getEndianType() const { return endianType_; }
  void setEndianType(EndianType type) { endianType_ = type; }

  /// Starts an attempt, unless already connected to the data source's server. A failed `reconnect` is repeated as often
  /// as the data source allows.
  void connect(bool reconnect);
  void disconnect();
  /// Disconnects without telling the delegate.
  void exeDisconnect();

  bool isConnected() const;
  /// Whether an attempt is under way, with no outcome for the pump to report yet.
  bool isAttempting() const;
  /// Frames queued on the current connection so far, and frames that have arrived on it, delivered or not.
  size_t getSentCount() const;
  size_t getReceivedCount() const;

  /// Queues one frame. What a lost connection leaves unsent goes out when this socket connects again.
  void sendData(const SPackage* frame);
  void sendData(const char* data, unsigned length);

  /// The pump.
  void update();

 private:
  enum class State { Idle, Reconnecting, Connecting, Connected, Lost };

  friend CountedSingleton;
  Socket();
  ~Socket() override;
  void shutDown();

  void pumpConnection();
  void deliverFrames();
  void onLoss();

  void pumpAttempt();
  void onAttemptSucceeded();
  void onAttemptFailed();

  /// Ends the connection, keeping the whole frames that it has not passed on yet.
  void closeLink();

  SocketDelegate* delegate_ = nullptr;
  SocketDatasource* datasource_ = nullptr;
  SocketParameters server_;
  EndianType endianType_ = EndianType::Big;

  State state_ = State::Idle;
  std::unique_ptr<TcpLink> link_;
  std::deque<std::string> unsent_;
  std::string undelivered_;

  unsigned attempts_ = 0;  ///< to reconnect, since the last loss
  uint64_t attemptStartedAt_ = 0;
  uint64_t lostAt_ = 0;
};

}  // namespace velmora
