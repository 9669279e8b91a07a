#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/comm/transport/Frame.h"
#include "control.pb.h"
#include "devkit/server/core/World.h"

namespace server {

/// The game port, on loopback: accepts connections, cuts and checks their frames and hands them to the world.
/// The world is only ever touched on the thread that calls `run`.
///
/// A connection that has not logged in by the `kLoginTicks`th tick of the world after it came (a tick a second, or
/// one each time a test sets the clock) is let go. Those that have not logged in, and those that have logged in but
/// play no role, each hold no more than a share of the process's descriptors (`WaitingRoom`), and an account's latest
/// login lets its earlier connections that play no role go, so that connections which do not play keep no player out.
/// A connection that is told to go (put off by a later login or by its role entered elsewhere, or sent a bad check
/// byte) closes once its goodbye is out, and at the latest at the `kLeaveTicks`th tick after, whatever is still
/// unsent; meanwhile it waits in a share of its own, which lets its oldest go for a newcomer.
class Server {
 public:
  static constexpr int64_t kLoginTicks = 5;
  static constexpr int64_t kLeaveTicks = 2;

  /// Port 0 takes a free one. Throws when it cannot listen.
  Server(World& world, velmora::CheckKey checkKey, uint16_t port);
  ~Server();

  uint16_t getPort() const;
  /// Serves until `stop`, an interrupt or a termination signal.
  void run();
  /// Any thread.
  void stop();
  /// From another thread: runs `work` on the server's and waits for it. False once the server has stopped.
  bool execute(const std::function<void()>& work);

  // For tests; on the server's thread.

  /// The timer stops for good: from now on the world ticks only here.
  void tickByHand();
  void addFault(const control::Fault& fault);
  void drop(Session& session);
  void stall(Session& session, bool stalled);
  control::Connection describe(const Session& session) const;
  /// The latest requests since the last call: their ids and sizes, and while the bodies are kept, the bodies of
  /// the latest of them, as far as a few megabytes go.
  std::vector<control::Frame> takeRequests();
  void keepBodies(bool kept);

 private:
  class Connection;
  struct State;

  void accept();
  void awaitTick();
  void tick();

  std::unique_ptr<State> state_;
};

}  // namespace server
