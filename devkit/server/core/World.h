#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "devkit/server/core/Database.h"
#include "devkit/server/core/Routes.h"

namespace server {

class Server;
class Control;

/// The game behind the sockets: the sessions, the database, and the handling of each request as one transaction.
class World {
 public:
  World(const std::string& databasePath, Routes routes, uint32_t seed);

  Database& database() { return database_; }
  /// The sessions, read-only, oldest first.
  class Sessions {
   public:
    struct Iterator {
      std::vector<std::shared_ptr<Session>>::const_iterator at;
      const Session* operator*() const { return at->get(); }
      Iterator& operator++() {
        ++at;
        return *this;
      }
      bool operator==(const Iterator&) const = default;
    };
    explicit Sessions(const std::vector<std::shared_ptr<Session>>& all) : all_(all) {}
    Iterator begin() const { return {all_.begin()}; }
    Iterator end() const { return {all_.end()}; }

   private:
    const std::vector<std::shared_ptr<Session>>& all_;
  };
  /// The modules may look at the sessions and tell them things; they change another role through `join`.
  Sessions sessions() const { return Sessions(sessions_); }
  /// The session that plays the role, or null.
  const Session* findSession(uint64_t roleId) const { return findConnection(roleId); }
  /// From `low` to `high`, both included.
  int random(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
  /// The same for the figures that walk about on their own as the clock goes (the town's strollers, those by the
  /// boss). Theirs is a sequence of its own, from the same seed, so that how long the server has run, and so how often
  /// they have walked, never changes what a request is dealt.
  int strollRandom(int low, int high) { return std::uniform_int_distribution(low, high)(strolls_); }

  void join(std::shared_ptr<Session> session) { sessions_.push_back(std::move(session)); }
  void leave(Session& session);
  /// Runs the modules' reactions to a role that starts to play.
  void announceEntry(Call& call) const;
  /// Ends the session's play; the connection stays. Within a request, its leave reactions are steps of the request,
  /// and the role plays on should the request be undone.
  void putOff(Session& session);
  /// Ends the play of the role, whose session it gives: for the login that takes it over. Null when nobody plays it.
  Session* putOff(uint64_t roleId);

  /// Answers a request. One that is unknown, premature or malformed is refused, and so is one whose handling fails (as
  /// it does on purpose, once its handler has run, with `failsAfterwards`).
  void handle(Session& session, uint16_t id, std::string_view body, bool failsAfterwards = false);
  static void refuse(Session& session, uint16_t request, uint32_t code);
  /// Runs `work` for a role, on line or not, as a request of his own that nobody made: for what the server does
  /// unasked, never within a request, which joins another role instead (`join`). Gives the code of a refusal, or 0;
  /// a role that does not exist is left alone.
  uint32_t transact(uint64_t roleId, const std::function<void(Call&)>& work);
  /// Joins another role, on line or not, to the request of `call`, and runs `work` with a call of his: what it changes
  /// of him is saved in the request's transaction and undone with it, and what it tells him goes out after the
  /// request's commit, with its other messages (to nobody while he is away). A role joined twice is the same. The
  /// caller's own id gives the caller's call. False when no role has that id.
  bool join(Call& call, uint64_t roleId, const std::function<void(Call&)>& work);
  /// Runs `work` as a step of the server's own that changes no role (the figures that walk about, what a tick tells),
  /// in a transaction of its own: what it sends goes out once it is done, and nothing should it fail.
  void act(const std::function<void(Call&)>& work);

  /// Announces a new day and lets the modules act on their own.
  void tick();

 private:
  // The connections' own layer and the test controls reach the sessions themselves.
  friend class Server;
  friend class Control;
  const std::vector<std::shared_ptr<Session>>& connections() const { return sessions_; }
  Session* findConnection(uint64_t roleId) const;
  /// Runs `work` in one transaction of the database (a savepoint when nested), saves the player and those whom it
  /// joined, commits and sends what it queued. On a refusal or an error the database, the players, the session and what
  /// the modules keep (`Kept`) are as they were, and nothing is sent. Nested within a request, the step is a part of
  /// it: what it queues goes out after the request's commit, and the request's undoing undoes it too. Gives the code
  /// of a refusal, or 0; an error goes on to the caller.
  uint32_t transact(Session& session, const std::function<void(Call&)>& work);

  /// The role's record as the game holds it now: in a request that changes him, or in his session while he plays.
  const saved::Player* liveRecord(uint64_t roleId) const;

  Database database_;
  Routes routes_;
  std::mt19937 random_;
  std::mt19937 strolls_;
  std::vector<std::shared_ptr<Session>> sessions_;
  int handling_ = 0;          ///< transactions open
  std::vector<Call*> calls_;  ///< the requests being handled, the innermost last
};

}  // namespace server
