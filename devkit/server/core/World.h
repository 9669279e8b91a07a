#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "devkit/server/core/Database.h"
#include "devkit/server/core/Routes.h"

namespace server {

/// The game behind the sockets: the sessions, the database, and the handling of each request as one transaction.
class World {
 public:
  World(const std::string& databasePath, Routes routes, uint32_t seed);

  Database& database() { return database_; }
  /// Oldest first.
  const std::vector<std::shared_ptr<Session>>& sessions() const { return sessions_; }
  /// The session that plays the role, or null.
  Session* findSession(uint64_t roleId) const;
  /// From `low` to `high`, both included.
  int random(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  void join(std::shared_ptr<Session> session) { sessions_.push_back(std::move(session)); }
  void leave(Session& session);
  /// Runs the modules' reactions to a role that starts to play.
  void announceEntry(Call& call) const;
  /// Ends the session's play; the connection stays.
  void putOff(Session& session);

  /// Answers a request. One that is unknown, premature or malformed is refused, and so is one whose handling fails (as
  /// it does on purpose, once its handler has run, with `failsAfterwards`).
  void handle(Session& session, uint16_t id, std::string_view body, bool failsAfterwards = false);
  static void refuse(Session& session, uint16_t request, uint32_t code);
  /// Runs `work` in one transaction of the database (a savepoint when nested), saves the player, commits and sends what
  /// it queued. On a refusal or an error the database and the player are as they were and nothing is sent. Gives the
  /// code of a refusal, or 0; an error goes on to the caller.
  uint32_t transact(Session& session, const std::function<void(Call&)>& work);

  /// Announces a new day and lets the modules act on their own.
  void tick();

 private:
  Database database_;
  Routes routes_;
  std::mt19937 random_;
  std::vector<std::shared_ptr<Session>> sessions_;
};

}  // namespace server
