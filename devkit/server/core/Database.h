#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace server {

namespace saved {
class Player;
class Team;
}  // namespace saved

/// Roles' ids lie from the first one below `kInventedIds`; the ids from there up are those of the players that the
/// server makes up (the team battles' stand-ins, the arena's contenders, the townsfolk).
inline constexpr uint64_t kFirstRoleId = 100'001;
inline constexpr uint64_t kInventedIds = 7'000'000'000;

/// The invented contenders of the arena, who hold the first places of the ladder until roles take them.
struct LadderFoot {
  uint32_t places = 0;
  bool (*holds)(uint64_t roleId) = nullptr;  ///< whether an id is one of theirs
};

/// The server's SQLite file. Outside a transaction every write is committed when it returns. Failures throw
/// std::runtime_error.
///
/// One server at a time serves a file: another one would save over what this one has acknowledged, so the file is
/// held for this process alone while the database lives, and the system lets go of it when the process ends, however
/// it ends. A file that SQLite's integrity check finds damaged, or one that is not empty and holds no database, is
/// not served at all.
///
/// A stored row that cannot be true (damaged on the disk, or by a careless hand) is an error of that row alone: it is
/// reported once and read as absent by the loads and the lists, while the others play on. A saved player or team is
/// such when its state cannot be read or disagrees with its columns, and is never written over; a team's member who is
/// not there has left it, and a team that nobody who is there is left in is such too. A row beside them is such when
/// a value lies outside what it stands for (a place beyond every player who could hold it, a floor or a slot of 0, a
/// number that is not a whole one), when a role that it names is not there (no saved player, or one set aside), or
/// when it contradicts that role's own record (a host whose record hosts elsewhere, a climb above the floors he has
/// won, a place better than the best he ever held, a friendship that the friend's rows do not hold); the write that
/// then finds its key free takes its place.
class Database {
 public:
  /// Throws, naming the file, when another process holds it, or it cannot be opened or is damaged.
  explicit Database(const std::string& path);

  /// Where the checks find a role's own record while the game holds it (he plays, or a request is changing him) ahead
  /// of what is saved; null for the others, whose saved record counts.
  using LiveRecords = std::function<const saved::Player*(uint64_t roleId)>;
  void setLiveRecords(LiveRecords live) { live_ = std::move(live); }
  void setLadderFoot(LadderFoot foot) { foot_ = foot; }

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
  /// The role of that name or, failing one, the oldest whose name as shown reads alike (`rules::nameKey`); 0 when
  /// there is none.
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
  /// none), the lowest place written down (never beyond the foot's places and one for each row), and every
  /// place written down with its holder, from the top. Writing a role at a place takes it from where it stood.
  uint64_t holderOf(uint32_t place);
  uint32_t placeOf(uint64_t role);
  uint32_t lastPlace();
  std::vector<std::pair<uint32_t, uint64_t>> ladder();
  void setHolder(uint32_t place, uint64_t role);

  /// The tower's hosting places: who holds a slot of a floor (0 for nobody), the holders of a floor by slot, and a
  /// role's taking of a free slot, which ends any hosting that his record does not know of, and leaving of his own.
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
  struct Table;
  /// A row beside the players: its row id, and its numbers by the order of its table's columns (0 for bytes).
  struct Row {
    int64_t id = 0;
    std::vector<int64_t> values;
    int64_t operator[](size_t column) const { return values[column]; }
  };

  void execute(const std::string& sql);
  /// Derives the key of every saved name, as it is shown, into a table of this connection alone, which `save` keeps
  /// up, and logs the roles whose names show alike; the file holds the names as they were given.
  void indexNames();
  void indexName(int64_t role, const std::string& name);
  /// Reads the state of a row, which must name the row's own id and agree with its columns; reports a damaged one the
  /// first time.
  template <class Record>
  std::optional<Record> read(const Statement& row, const char* kind, std::set<uint64_t>& reported);
  /// Lets go of what a team's state names that is not there; false when nobody who is there is left in it.
  bool settle(saved::Team& team);
  static bool settle(saved::Player&) { return true; }

  /// Up to `limit` rows of the table that meet the condition (its WHERE and ORDER BY) and can be true, in its order;
  /// those passed over are reported once.
  template <class... Arguments>
  std::vector<Row> rows(const Table& table, size_t limit, const std::string& condition, const Arguments&... arguments);
  /// The row's values, when each is of its kind and the table's own rule holds.
  std::optional<Row> check(const Table& table, const Statement& row);
  /// Whether the role is there (a saved player, not set aside) and its record passes the check.
  bool recordOf(uint64_t role, const std::function<bool(const saved::Player&)>& check);
  bool isThere(uint64_t role);

  // The tables' own rules, beyond the kinds of their values.
  bool holdsPlace(const Row& row);
  bool holdsSlot(const Row& row);
  bool hasClimbed(const Row& row);
  bool isMutual(const Row& row);
  bool isBetweenTwo(const Row& row);

  static const Table kFriends, kInvitations, kGifts, kLadder, kHosts, kClimbs, kTags;

  /// A descriptor of the file that holds it (an exclusive flock, which no other descriptor of it takes), let go of
  /// after the connection is closed.
  struct Hold {
    int descriptor = -1;
    ~Hold();
  };

  Hold hold_;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  int depth_ = 0;                      // of open transactions and savepoints
  std::set<uint64_t> damagedPlayers_;  // reported already
  std::set<uint64_t> damagedTeams_;
  std::set<std::pair<std::string, int64_t>> damagedRows_;  // by table and row id
  LiveRecords live_;
  LadderFoot foot_;
};

}  // namespace server
