#include "devkit/server/core/Database.h"

#include <sqlite3.h>

#include <concepts>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "saved.pb.h"

namespace server {
namespace {

constexpr const char* kSchema = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY, account BLOB, zone INTEGER, name BLOB UNIQUE, state BLOB, UNIQUE (account, zone));
  CREATE TABLE IF NOT EXISTS tags (account BLOB PRIMARY KEY, zone INTEGER);
  CREATE TABLE IF NOT EXISTS friends (role INTEGER, friend INTEGER, PRIMARY KEY (role, friend));
  CREATE TABLE IF NOT EXISTS invitations (
    inviter INTEGER, invitee INTEGER, made INTEGER, PRIMARY KEY (inviter, invitee));
  CREATE TABLE IF NOT EXISTS gifts (
    giver INTEGER, receiver INTEGER, day INTEGER, drawn INTEGER, PRIMARY KEY (giver, receiver, day));
  CREATE TABLE IF NOT EXISTS ladder (place INTEGER PRIMARY KEY, role INTEGER UNIQUE);
  CREATE TABLE IF NOT EXISTS hosts (floor INTEGER, slot INTEGER, role INTEGER UNIQUE, PRIMARY KEY (floor, slot));
  CREATE TABLE IF NOT EXISTS climbs (floor INTEGER, role INTEGER, won INTEGER, PRIMARY KEY (floor, role));
  CREATE TABLE IF NOT EXISTS teams (id INTEGER PRIMARY KEY, target INTEGER, state BLOB);
)";

/// Lower ids are those of simulated players.
constexpr int64_t kFirstRoleId = 100'001;

[[noreturn]] void fail(sqlite3* connection) {
  throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(connection));
}

}  // namespace

/// Binds its arguments and runs up to its first row.
class Database::Statement {
 public:
  template <class... Arguments>
  Statement(const Database& database, const char* sql, const Arguments&... arguments) {
    sqlite3* connection = database.connection_.get();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr) != SQLITE_OK) fail(connection);
    statement_.reset(prepared);
    int index = 0;
    (bind(++index, arguments), ...);
    const int result = sqlite3_step(prepared);
    if (result != SQLITE_ROW && result != SQLITE_DONE) fail(connection);
    hasRow_ = result == SQLITE_ROW;
  }

  bool hasRow() const { return hasRow_; }
  /// The first column of this row and of every one after it.
  std::vector<uint64_t> numbers() {
    std::vector<uint64_t> values;
    while (hasRow_) {
      values.push_back(sqlite3_column_int64(statement_.get(), 0));
      const int result = sqlite3_step(statement_.get());
      if (result != SQLITE_ROW && result != SQLITE_DONE) fail(sqlite3_db_handle(statement_.get()));
      hasRow_ = result == SQLITE_ROW;
    }
    return values;
  }
  /// The first column; 0 without a row.
  int64_t number() const { return hasRow_ ? sqlite3_column_int64(statement_.get(), 0) : 0; }
  bool parseInto(google::protobuf::MessageLite& message, int column = 0) const {
    const void* bytes = sqlite3_column_blob(statement_.get(), column);
    return message.ParsePartialFromArray(bytes, sqlite3_column_bytes(statement_.get(), column));
  }
  /// Moves on to the next row; false when there is none.
  bool next() {
    const int result = sqlite3_step(statement_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) fail(sqlite3_db_handle(statement_.get()));
    hasRow_ = result == SQLITE_ROW;
    return hasRow_;
  }

 private:
  void bind(int index, std::integral auto number) {
    sqlite3_bind_int64(statement_.get(), index, static_cast<int64_t>(number));
  }
  void bind(int index, const std::string& bytes) {
    sqlite3_bind_blob64(statement_.get(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  }

  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_{nullptr, sqlite3_finalize};
  bool hasRow_ = false;
};

Database::Database(const std::string& path) : connection_(nullptr, sqlite3_close) {
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open(path.c_str(), &connection);
  connection_.reset(connection);
  if (opened != SQLITE_OK || sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
    fail(connection);
}

void Database::execute(const std::string& sql) {
  if (sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(connection_.get());
}

void Database::begin() {
  execute(depth_ == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT inner" + std::to_string(depth_));
  ++depth_;
}

void Database::commit() {
  if (depth_ == 1) {
    execute("COMMIT");
  } else {
    execute("RELEASE inner" + std::to_string(depth_ - 1));
  }
  --depth_;
}

void Database::rollback() noexcept {
  if (depth_ == 0) return;
  --depth_;
  sqlite3* connection = connection_.get();
  if (depth_ == 0) {
    // A failed statement may have ended the transaction already.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  const std::string name = "inner" + std::to_string(depth_);
  sqlite3_exec(connection, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
}

void Database::save(saved::Player& player) {
  if (player.id() == 0)
    player.set_id(Statement(*this, "SELECT coalesce(max(id) + 1, ?) FROM players", kFirstRoleId).number());
  Statement(*this,
            "INSERT INTO players VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (id) DO UPDATE SET name = excluded.name, state = excluded.state",
            player.id(), player.account(), player.zone(), player.name(), player.SerializePartialAsString());
}

template <class Record>
std::optional<Record> Database::read(const Statement& row, const char* kind, std::set<uint64_t>& reported) {
  const auto id = static_cast<unsigned long long>(row.number());
  Record record;
  // A state that names another id would be saved over that one's row.
  if (row.parseInto(record, 1) && record.id() == id) return record;
  if (reported.insert(id).second) engine::logError("database: %s %llu is damaged and set aside", kind, id);
  return std::nullopt;
}

std::optional<saved::Player> Database::load(uint64_t id) {
  const Statement row(*this, "SELECT id, state FROM players WHERE id = ?", id);
  if (!row.hasRow()) return std::nullopt;
  return read<saved::Player>(row, "player", damagedPlayers_);
}

void Database::saveTeam(saved::Team& team) {
  if (team.id() == 0) team.set_id(Statement(*this, "SELECT coalesce(max(id) + 1, 1) FROM teams").number());
  Statement(*this, "INSERT OR REPLACE INTO teams VALUES (?, ?, ?)", team.id(), team.target(),
            team.SerializePartialAsString());
}

std::optional<saved::Team> Database::loadTeam(uint64_t id) {
  const Statement row(*this, "SELECT id, state FROM teams WHERE id = ?", id);
  if (!row.hasRow()) return std::nullopt;
  return read<saved::Team>(row, "team", damagedTeams_);
}

std::vector<saved::Team> Database::loadTeams() {
  std::vector<saved::Team> teams;
  for (Statement rows(*this, "SELECT id, state FROM teams ORDER BY id"); rows.hasRow(); rows.next()) {
    if (std::optional<saved::Team> team = read<saved::Team>(rows, "team", damagedTeams_))
      teams.push_back(std::move(*team));
  }
  return teams;
}

void Database::dropTeam(uint64_t id) { Statement(*this, "DELETE FROM teams WHERE id = ?", id); }

uint64_t Database::findByAccount(const std::string& account, uint32_t zone) {
  return Statement(*this, "SELECT id FROM players WHERE account = ? AND zone = ?", account, zone).number();
}

uint64_t Database::findByName(const std::string& name) {
  return Statement(*this, "SELECT id FROM players WHERE name = ?", name).number();
}

std::vector<uint64_t> Database::friendsOf(uint64_t role) {
  return Statement(*this, "SELECT friend FROM friends WHERE role = ? ORDER BY rowid", role).numbers();
}

bool Database::areFriends(uint64_t one, uint64_t other) {
  return Statement(*this, "SELECT 1 FROM friends WHERE role = ? AND friend = ?", one, other).hasRow();
}

void Database::befriend(uint64_t one, uint64_t other) {
  Statement(*this, "INSERT OR IGNORE INTO friends VALUES (?, ?), (?, ?)", one, other, other, one);
}

void Database::unfriend(uint64_t one, uint64_t other) {
  Statement(*this, "DELETE FROM friends WHERE (role = ? AND friend = ?) OR (role = ? AND friend = ?)", one, other,
            other, one);
}

std::vector<uint64_t> Database::invitersOf(uint64_t invitee) {
  return Statement(*this, "SELECT inviter FROM invitations WHERE invitee = ? ORDER BY made, rowid", invitee).numbers();
}

bool Database::isInvited(uint64_t inviter, uint64_t invitee) {
  return Statement(*this, "SELECT 1 FROM invitations WHERE inviter = ? AND invitee = ?", inviter, invitee).hasRow();
}

void Database::invite(uint64_t inviter, uint64_t invitee) {
  Statement(*this,
            "INSERT OR IGNORE INTO invitations VALUES (?, ?, (SELECT coalesce(max(made), 0) + 1 FROM invitations))",
            inviter, invitee);
}

void Database::dropInvitation(uint64_t inviter, uint64_t invitee) {
  Statement(*this, "DELETE FROM invitations WHERE inviter = ? AND invitee = ?", inviter, invitee);
}

std::vector<uint64_t> Database::strangersOf(uint64_t role, int count) {
  return Statement(*this,
                   "SELECT id FROM players WHERE id != ? AND id NOT IN (SELECT friend FROM friends WHERE role = ?) "
                   "ORDER BY id DESC LIMIT ?",
                   role, role, count)
      .numbers();
}

bool Database::hasGiven(uint64_t giver, uint64_t receiver, int day) {
  return Statement(*this, "SELECT 1 FROM gifts WHERE giver = ? AND receiver = ? AND day = ?", giver, receiver, day)
      .hasRow();
}

bool Database::hasDrawn(uint64_t giver, uint64_t receiver, int day) {
  return Statement(*this, "SELECT drawn FROM gifts WHERE giver = ? AND receiver = ? AND day = ?", giver, receiver, day)
             .number() != 0;
}

void Database::give(uint64_t giver, uint64_t receiver, int day) {
  Statement(*this, "INSERT OR IGNORE INTO gifts VALUES (?, ?, ?, 0)", giver, receiver, day);
}

void Database::draw(uint64_t giver, uint64_t receiver, int day) {
  Statement(*this, "UPDATE gifts SET drawn = 1 WHERE giver = ? AND receiver = ? AND day = ?", giver, receiver, day);
}

std::vector<saved::Player> Database::loadAll() {
  std::vector<saved::Player> players;
  for (Statement rows(*this, "SELECT id, state FROM players ORDER BY id"); rows.hasRow(); rows.next()) {
    if (std::optional<saved::Player> player = read<saved::Player>(rows, "player", damagedPlayers_))
      players.push_back(std::move(*player));
  }
  return players;
}

uint64_t Database::holderOf(uint32_t place) {
  return Statement(*this, "SELECT role FROM ladder WHERE place = ?", place).number();
}

uint32_t Database::placeOf(uint64_t role) {
  return static_cast<uint32_t>(Statement(*this, "SELECT place FROM ladder WHERE role = ?", role).number());
}

uint32_t Database::lastPlace() {
  return static_cast<uint32_t>(Statement(*this, "SELECT coalesce(max(place), 0) FROM ladder").number());
}

void Database::setHolder(uint32_t place, uint64_t role) {
  Statement(*this, "INSERT OR REPLACE INTO ladder VALUES (?, ?)", place, role);
}

uint64_t Database::hostAt(uint32_t floor, uint32_t slot) {
  return Statement(*this, "SELECT role FROM hosts WHERE floor = ? AND slot = ?", floor, slot).number();
}

std::vector<uint64_t> Database::hostsOf(uint32_t floor) {
  return Statement(*this, "SELECT role FROM hosts WHERE floor = ? ORDER BY slot", floor).numbers();
}

void Database::setHost(uint32_t floor, uint32_t slot, uint64_t role) {
  Statement(*this, "INSERT INTO hosts VALUES (?, ?, ?)", floor, slot, role);
}

void Database::dropHost(uint64_t role) { Statement(*this, "DELETE FROM hosts WHERE role = ?", role); }

void Database::addClimber(uint32_t floor, uint64_t role, int64_t won) {
  Statement(*this, "INSERT OR REPLACE INTO climbs VALUES (?, ?, ?)", floor, role, won);
}

uint64_t Database::climbOf(uint32_t floor, uint64_t role) {
  return Statement(*this, "SELECT rowid FROM climbs WHERE floor = ? AND role = ?", floor, role).number();
}

std::vector<uint64_t> Database::climbersOf(uint32_t floor, uint32_t count) {
  return Statement(*this, "SELECT role FROM climbs WHERE floor = ? ORDER BY won DESC, rowid DESC LIMIT ?", floor, count)
      .numbers();
}

uint32_t Database::getTag(const std::string& account) {
  return Statement(*this, "SELECT zone FROM tags WHERE account = ?", account).number();
}

void Database::setTag(const std::string& account, uint32_t zone) {
  Statement(*this, "INSERT OR REPLACE INTO tags VALUES (?, ?)", account, zone);
}

}  // namespace server
