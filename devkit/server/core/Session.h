#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "devkit/server/core/Player.h"

namespace server {

/// What a connection holds of its own that a request may change: a refused or failed request leaves it as it was.
struct SessionState {
  std::string account;  ///< empty until its token has been checked
  uint32_t zone = 0;
  std::string enterToken;

  /// Where the player stands while in the town.
  struct Spot {
    int x = 0;
    int y = 0;
  };
  std::optional<Spot> inTown;
};

/// One client's connection, as the game sees it: who has logged in on it, and whom they play.
class Session : public SessionState {
 public:
  virtual ~Session() = default;

  virtual void write(uint16_t id, const std::string& body) = 0;
  /// False for what stands in for the connection of a player who is not there.
  virtual bool isPresent() const { return true; }
  /// Ends the connection once what has been written has gone out, or a little later whatever has not.
  virtual void finish() = 0;

  /// There from entering the game on. No other session plays the same role.
  std::optional<Player> player;
};

/// Stands in for the connection of a role who is not there: what he is told goes nowhere.
struct AbsentSession : Session {
  void write(uint16_t, const std::string&) override {}
  bool isPresent() const override { return false; }
  void finish() override {}
};

}  // namespace server
