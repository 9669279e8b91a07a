#pragma once

#include <string>

#include "tests/support/Game.h"
#include "tests/support/TestServer.h"

namespace test {

/// The real game against a server of its own, over real sockets.
///
/// The two keep in step: the server's clock follows the virtual one, and a request sent in one frame has its answer in
/// the next, however slow the machine.
///
///     test::Journey game;
///     game.enterAs("veteran");
///     game.open(PanelType::Bag);
///     game.tap("btn_sell");
///     game.waitForText("Sold");
///     game.shot("bag/sold");
class Journey : public Game {
 public:
  static constexpr const char* kVeteran = "veteran";

  explicit Journey(engine::Size pixels = defaultSize());
  ~Journey() override;

  TestServer& server() { return server_; }

  /// Launches the game and goes through the whole session start-up to the town, passing over the splash and login
  /// screens. Any account but the veteran needs a role first: `server().createRole(account)`.
  void enterAs(const std::string& account = kVeteran, Where where = Where::current());
  /// Picks the test's server and connects, as the login button does.
  void connect();
  /// Steps until no request waits for its answer.
  void waitForAnswers(Where where = Where::current());
  /// Drops the game's connection and steps until the game has entered the role again on a new one and has its
  /// answers; false when it does not come back in 30 seconds.
  bool dropAndReturn(Where where = Where::current());

 private:
  void settleHttp();
  void settleSocket();

  TestServer server_;
  size_t framesSent_ = 0;
};

}  // namespace test
