#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace server {

namespace saved {
class Player;
class Team;
}  // namespace saved

/// The server's SQLite file. Outside a transaction every write is committed when it returns. Failures throw
/// std::runtime_error.
///
/// A saved player or team whose row cannot be read (damaged on the disk, say) is an error of that row alone: it is
/// reported once, read as absent by the loads and the lists, and never written over, while the others play on.
class Database {
 public:
  explicit Database(const std::string& path);

  /// Opens a transaction that takes the write lock at once; within one, a savepoint. Each is closed by one `commit` or
  /// `rollback`, the innermost first.
  void begin();
  void commit();
  /// Never throws: it runs while something else is being thrown.
  void rollback() noexcept;

  /// Gives a player without an id the next one.
  void save(saved::Player& player);
  /// Nothing when there is no such player, or when his row is set aside.
  std::optional<saved::Player> load(uint64_t id);
  /// 0 when there is none.
  uint64_t findByAccount(const std::string& account, uint32_t zone);
  uint64_t findByName(const std::string& name);
  /// Every saved player whose row can be read, in the order of their ids.
  std::vector<saved::Player> loadAll();

  /// Friendships hold both ways; an invitation goes from one player to another, until it is answered.
  std::vector<uint64_t> friendsOf(uint64_t role);
  bool areFriends(uint64_t one, uint64_t other);
  void befriend(uint64_t one, uint64_t other);
  void unfriend(uint64_t one, uint64_t other);
  /// Those who have invited the player, oldest first.
  std::vector<uint64_t> invitersOf(uint64_t invitee);
  bool isInvited(uint64_t inviter, uint64_t invitee);
  void invite(uint64_t inviter, uint64_t invitee);
  void dropInvitation(uint64_t inviter, uint64_t invitee);
  /// Up to `count` players who are neither the player nor a friend, newest first.
  std::vector<uint64_t> strangersOf(uint64_t role, int count);

  /// Gifts of strength, by the day (in days since 1970) on which they were given.
  bool hasGiven(uint64_t giver, uint64_t receiver, int day);
  bool hasDrawn(uint64_t giver, uint64_t receiver, int day);
  void give(uint64_t giver, uint64_t receiver, int day);
  void draw(uint64_t giver, uint64_t receiver, int day);

  /// The arena's ladder: who holds a place (0 when nobody is written down for it), a role's place (0 when it has
  /// none), and the lowest place written down. Writing a role at a place takes it from where it stood.
  uint64_t holderOf(uint32_t place);
  uint32_t placeOf(uint64_t role);
  uint32_t lastPlace();
  void setHolder(uint32_t place, uint64_t role);

  /// The tower's hosting places: who holds a slot of a floor (0 for nobody), the holders of a floor by slot, and a
  /// role's taking of a free slot and leaving of its own.
  uint64_t hostAt(uint32_t floor, uint32_t slot);
  std::vector<uint64_t> hostsOf(uint32_t floor);
  void setHost(uint32_t floor, uint32_t slot, uint64_t role);
  void dropHost(uint64_t role);
  /// Who won a tower floor, the latest first.
  void addClimber(uint32_t floor, uint64_t role, int64_t won);
  std::vector<uint64_t> climbersOf(uint32_t floor, uint32_t count);
  /// The record of a role's win of a floor, which the tower reports by its number; 0 when it has none.
  uint64_t climbOf(uint32_t floor, uint64_t role);

  /// The teams of the team battles, oldest first, as far as their rows can be read. Saving a team without an id gives
  /// it the next one.
  void saveTeam(saved::Team& team);
  std::optional<saved::Team> loadTeam(uint64_t id);
  std::vector<saved::Team> loadTeams();
  void dropTeam(uint64_t id);

  /// The zone that the tag service remembers for an account, or 0.
  uint32_t getTag(const std::string& account);
  void setTag(const std::string& account, uint32_t zone);

 private:
  class Statement;

  void execute(const std::string& sql);
  /// Reads the state of a row, which must name the row's own id; reports a damaged one the first time.
  template <class Record>
  static std::optional<Record> read(const Statement& row, const char* kind, std::set<uint64_t>& reported);

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  int depth_ = 0;                      // of open transactions and savepoints
  std::set<uint64_t> damagedPlayers_;  // reported already
  std::set<uint64_t> damagedTeams_;
};

}  // namespace server
