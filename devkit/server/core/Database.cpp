#include "devkit/server/core/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <concepts>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Classes/model/rules/NameRules.h"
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

/// The greatest number that an order of writing or a team's id reaches, far from where a sum would overflow.
constexpr int64_t kLastSequence = int64_t{1} << 62;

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
  int64_t numberAt(int column) const { return sqlite3_column_int64(statement_.get(), column); }
  /// SQLITE_INTEGER, SQLITE_BLOB and so on: what the column of this row holds, whatever the schema declares.
  int typeAt(int column) const { return sqlite3_column_type(statement_.get(), column); }
  bool holdsBytes(int column, const std::string& bytes) const {
    const auto size = static_cast<size_t>(sqlite3_column_bytes(statement_.get(), column));
    return size == bytes.size() &&
           (size == 0 || std::memcmp(sqlite3_column_blob(statement_.get(), column), bytes.data(), size) == 0);
  }
  std::string bytesAt(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_.get(), column));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_.get(), column))) : "";
  }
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

// The rows beside the players. Each table lists what its columns stand for, and the rule that a row must meet beyond
// that; every read of a table goes through `rows`, which passes over a row that breaks either.

namespace {

enum class Kind {
  Role,      // a saved role's id
  Holder,    // a saved role's id, or that of an invented contender
  Ordinal,   // a place, floor or slot: from 1, within 32 bits
  Zone,      // within 32 bits
  Day,       // in days since 1970, a signed 32-bit number
  Flag,      // 0 or 1
  Time,      // in seconds since 1970, not before it
  Sequence,  // an order of writing, from 0 to kLastSequence
  Bytes,     // a key written as bytes, such as an account
};

struct Column {
  const char* name;
  Kind kind;
};

bool isWithin(Kind kind, int64_t value) {
  switch (kind) {
    case Kind::Role:
    case Kind::Holder: return std::cmp_greater_equal(value, kFirstRoleId) && std::cmp_less(value, kInventedIds);
    case Kind::Ordinal: return value >= 1 && std::cmp_less_equal(value, std::numeric_limits<uint32_t>::max());
    case Kind::Zone: return value >= 0 && std::cmp_less_equal(value, std::numeric_limits<uint32_t>::max());
    case Kind::Day: return std::in_range<int32_t>(value);
    case Kind::Flag: return value == 0 || value == 1;
    case Kind::Time: return value >= 0;
    case Kind::Sequence: return value >= 0 && value <= kLastSequence;
    case Kind::Bytes: return true;
  }
  return false;
}

}  // namespace

struct Database::Table {
  const char* name;
  std::vector<Column> columns;
  bool (Database::*rule)(const Row&) = nullptr;
};

// Every table beside the players and the teams, in the order of the schema: a table that joins it joins this list.
const Database::Table Database::kFriends{
    "friends", {{"role", Kind::Role}, {"friend", Kind::Role}}, &Database::isMutual};
const Database::Table Database::kInvitations{
    "invitations",
    {{"inviter", Kind::Role}, {"invitee", Kind::Role}, {"made", Kind::Sequence}},
    &Database::isBetweenTwo};
const Database::Table Database::kGifts{
    "gifts",
    {{"giver", Kind::Role}, {"receiver", Kind::Role}, {"day", Kind::Day}, {"drawn", Kind::Flag}},
    &Database::isBetweenTwo};
const Database::Table Database::kLadder{
    "ladder", {{"place", Kind::Ordinal}, {"role", Kind::Holder}}, &Database::holdsPlace};
const Database::Table Database::kHosts{
    "hosts", {{"floor", Kind::Ordinal}, {"slot", Kind::Ordinal}, {"role", Kind::Role}}, &Database::holdsSlot};
const Database::Table Database::kClimbs{
    "climbs", {{"floor", Kind::Ordinal}, {"role", Kind::Role}, {"won", Kind::Time}}, &Database::hasClimbed};
const Database::Table Database::kTags{"tags", {{"account", Kind::Bytes}, {"zone", Kind::Zone}}};

namespace {

/// The process whose flock holds the file that the descriptor opens, as the system lists it; 0 when not found.
long processHolding(int descriptor) {
  struct stat file {};
  if (fstat(descriptor, &file) != 0) return 0;
  char device[64];
  std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  // "1: FLOCK  ADVISORY  WRITE 4242 08:01:131074 0 EOF"; a waiter's line has "->" after the number.
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, kind, advice, mode, where;
    long process = 0;
    if (words >> number >> kind >> advice >> mode >> process >> where && kind == "FLOCK" && where == device)
      return process;
  }
  return 0;
}

}  // namespace

Database::Hold::~Hold() {
  if (descriptor >= 0) close(descriptor);
}

Database::Database(const std::string& path) : connection_(nullptr, sqlite3_close) {
  const auto refuse = [&path](const std::string& why) { throw std::runtime_error("database " + path + ": " + why); };
  // Held before SQLite reads a byte of it, so that a second server learns of the first before it reads or writes.
  hold_.descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (hold_.descriptor < 0) refuse(std::string("cannot open it: ") + std::strerror(errno));
  if (flock(hold_.descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) refuse(std::string("cannot hold it: ") + std::strerror(errno));
    const long holder = processHolding(hold_.descriptor);
    throw std::runtime_error("another server already serves " + path +
                             (holder > 0 ? ", process " + std::to_string(holder) : std::string()));
  }

  sqlite3* connection = nullptr;
  const int opened = sqlite3_open(path.c_str(), &connection);
  connection_.reset(connection);
  if (opened != SQLITE_OK) refuse(sqlite3_errmsg(connection));
  // A page damaged where no start reads it would otherwise be found by the first request that writes there, and
  // every such request would fail from then on. The integrity check reads every page of the tables and their indexes,
  // and beyond the quick check finds an index whose entries are not those of its table: a changed account or name
  // in an index of the players would find no role for his login, or give his name to another account.
  std::string verdict;
  const auto collect = [](void* text, int, char** values, char**) {
    std::string& found = *static_cast<std::string*>(text);
    std::string line = values[0] ? values[0] : "";
    std::ranges::replace(line, '\n', ' ');
    found += (found.empty() ? "" : "; ") + line;
    return 0;
  };
  const std::string remedy = "; restore it from a copy or move it aside";
  if (const int checked = sqlite3_exec(connection, "PRAGMA integrity_check(8)", collect, &verdict, nullptr);
      checked != SQLITE_OK) {
    // Damage that stops the check itself, as a page that is not where its parent says.
    if (checked == SQLITE_CORRUPT)
      refuse(std::string("the file is damaged (") + sqlite3_errmsg(connection) + ")" + remedy);
    refuse(sqlite3_errmsg(connection));
  }
  if (verdict != "ok") refuse("the file is damaged (" + verdict + ")" + remedy);
  // SQLite takes a file too short for its header as a new database, and would write one over it.
  struct stat file {};
  if (fstat(hold_.descriptor, &file) == 0 && file.st_size > 0 && Statement(*this, "PRAGMA page_count").number() == 0)
    refuse("the file is not empty and holds no database" + remedy);
  if (sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) refuse(sqlite3_errmsg(connection));
  indexNames();
}

void Database::indexNames() {
  execute(
      "CREATE TEMP TABLE names (role INTEGER PRIMARY KEY, key BLOB); "
      "CREATE INDEX temp.names_by_key ON names (key)");
  begin();
  for (Statement rows(*this, "SELECT id, name FROM players"); rows.hasRow(); rows.next())
    indexName(rows.numberAt(0), rows.bytesAt(1));
  commit();
  // Names that an older server judged by their bytes, or stored beyond the rule, may show alike. Both roles keep
  // their names: a search by a name finds the role that holds it as it stands first, and otherwise the oldest.
  for (Statement clash(*this,
                       "SELECT group_concat(role, ', ') FROM (SELECT role, key FROM names ORDER BY role) "
                       "GROUP BY key HAVING count(*) > 1");
       clash.hasRow(); clash.next()) {
    engine::logError("database: the roles %s have names that show alike; each keeps its own", clash.bytesAt(0).c_str());
  }
}

void Database::indexName(int64_t role, const std::string& name) {
  // By the name as it is shown, so that what an older server stored around it (a zero-width character, a space at
  // an end, bytes that are no characters) takes no other name from anyone.
  Statement(*this, "INSERT OR REPLACE INTO names VALUES (?, ?)", role,
            velmora::rules::nameKey(velmora::rules::shownName(name)));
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

// Checked rows

template <class... Arguments>
std::vector<Database::Row> Database::rows(const Table& table, size_t limit, const std::string& condition,
                                          const Arguments&... arguments) {
  std::string sql = "SELECT rowid";
  for (const Column& column : table.columns) sql += std::string(", \"") + column.name + '"';
  sql += std::string(" FROM ") + table.name + ' ' + condition;
  std::vector<Row> found;
  for (Statement row(*this, sql.c_str(), arguments...); row.hasRow() && found.size() < limit; row.next()) {
    if (std::optional<Row> sound = check(table, row)) {
      found.push_back(std::move(*sound));
    } else if (const int64_t id = row.numberAt(0); damagedRows_.emplace(table.name, id).second) {
      engine::logError("database: row %lld of %s cannot be true and is passed over", static_cast<long long>(id),
                       table.name);
    }
  }
  return found;
}

std::optional<Database::Row> Database::check(const Table& table, const Statement& row) {
  Row values{.id = row.numberAt(0)};
  for (size_t index = 0; index < table.columns.size(); ++index) {
    const auto column = static_cast<int>(index) + 1;
    const Kind kind = table.columns[index].kind;
    if (kind == Kind::Bytes) {
      if (row.typeAt(column) != SQLITE_BLOB) return std::nullopt;
      values.values.push_back(0);
      continue;
    }
    const int64_t value = row.numberAt(column);
    if (row.typeAt(column) != SQLITE_INTEGER || !isWithin(kind, value)) {
      // A contender stands on the ladder by an id of the invented players.
      const bool contender = kind == Kind::Holder && row.typeAt(column) == SQLITE_INTEGER && foot_.holds &&
                             foot_.holds(static_cast<uint64_t>(value));
      if (!contender) return std::nullopt;
    } else if ((kind == Kind::Role || kind == Kind::Holder) && !isThere(static_cast<uint64_t>(value))) {
      return std::nullopt;
    }
    values.values.push_back(value);
  }
  if (table.rule && !(this->*table.rule)(values)) return std::nullopt;
  return values;
}

bool Database::recordOf(uint64_t role, const std::function<bool(const saved::Player&)>& check) {
  if (role < kFirstRoleId || role >= kInventedIds) return false;
  if (live_) {
    if (const saved::Player* live = live_(role)) return check(*live);
  }
  const std::optional<saved::Player> saved = load(role);
  return saved && check(*saved);
}

bool Database::isThere(uint64_t role) {
  return recordOf(role, [](const saved::Player&) { return true; });
}

/// The ladder grows by one place a newcomer, so a place lies within the foot's and one for each row; and no holder
/// stands above the best place that his record has held.
bool Database::holdsPlace(const Row& row) {
  if (row[0] > int64_t{foot_.places} + Statement(*this, "SELECT count(*) FROM ladder").number()) return false;
  const auto holder = static_cast<uint64_t>(row[1]);
  if (foot_.holds && foot_.holds(holder)) return true;
  return recordOf(holder, [&row](const saved::Player& player) {
    const uint32_t best = player.arena().top_rank();
    return best == 0 || best <= row[0];
  });
}

/// The host's own record hosts on that slot.
bool Database::holdsSlot(const Row& row) {
  return recordOf(static_cast<uint64_t>(row[2]), [&row](const saved::Player& player) {
    return player.tower().host_floor() == row[0] && player.tower().host_slot() == row[1];
  });
}

/// Nobody has won a floor above the highest that his record has won.
bool Database::hasClimbed(const Row& row) {
  return recordOf(static_cast<uint64_t>(row[1]),
                  [&row](const saved::Player& player) { return player.tower().cleared() >= row[0]; });
}

/// A friendship is written down on both sides, between two players.
bool Database::isMutual(const Row& row) {
  return row[0] != row[1] &&
         Statement(*this, "SELECT 1 FROM friends WHERE role = ? AND friend = ?", row[1], row[0]).hasRow();
}

bool Database::isBetweenTwo(const Row& row) { return row[0] != row[1]; }

// The players and the teams

void Database::save(saved::Player& player) {
  if (player.id() == 0) {
    player.set_id(Statement(*this, "SELECT coalesce(max(id) + 1, ?) FROM players WHERE id BETWEEN ? AND ?",
                            kFirstRoleId, kFirstRoleId, kInventedIds - 1)
                      .number());
    if (player.id() >= kInventedIds) throw std::runtime_error("database: no role ids are left");
  }
  const Statement saved(*this,
                        "INSERT INTO players VALUES (?, ?, ?, ?, ?) "
                        "ON CONFLICT (id) DO UPDATE SET name = excluded.name, state = excluded.state",
                        player.id(), player.account(), player.zone(), player.name(), player.SerializePartialAsString());
  indexName(player.id(), player.name());
}

namespace {

/// The columns beside a saved state say what it says.
bool agrees(const saved::Player& player, const auto& row) {
  return player.id() >= kFirstRoleId && player.id() < kInventedIds && row.typeAt(2) == SQLITE_BLOB &&
         row.holdsBytes(2, player.account()) && row.typeAt(3) == SQLITE_INTEGER &&
         std::cmp_equal(row.numberAt(3), player.zone()) && row.typeAt(4) == SQLITE_BLOB &&
         row.holdsBytes(4, player.name());
}

bool agrees(const saved::Team& team, const auto& row) {
  return team.id() >= 1 && std::cmp_less_equal(team.id(), kLastSequence) && row.typeAt(2) == SQLITE_INTEGER &&
         std::cmp_equal(row.numberAt(2), team.target());
}

}  // namespace

template <class Record>
std::optional<Record> Database::read(const Statement& row, const char* kind, std::set<uint64_t>& reported) {
  const auto id = static_cast<unsigned long long>(row.number());
  Record record;
  // A state that names another id would be saved over that one's row.
  if (row.parseInto(record, 1) && record.id() == id && agrees(record, row) && settle(record)) return record;
  if (reported.insert(id).second) engine::logError("database: %s %llu is damaged and set aside", kind, id);
  return std::nullopt;
}

/// A member who is not there (no saved player, or one set aside), or who is named twice, has left the team, and only
/// members keep seats, one each; a captain who has left hands the team to the first member who plays. The team is
/// written so when it next changes.
bool Database::settle(saved::Team& team) {
  std::set<uint64_t> kept;
  google::protobuf::RepeatedPtrField<saved::Team::Member> members;
  bool anyPlays = false;
  for (saved::Team::Member& member : *team.mutable_members()) {
    if (kept.contains(member.role()) || (!member.invented() && !isThere(member.role()))) continue;
    kept.insert(member.role());
    anyPlays = anyPlays || !member.invented();
    *members.Add() = std::move(member);
  }
  if (!anyPlays) return false;
  const bool changed = members.size() != team.members_size();
  team.mutable_members()->Swap(&members);
  std::set<uint64_t> seated;
  for (uint64_t& seat : *team.mutable_formation()) {
    if (seat != 0 && (!kept.contains(seat) || !seated.insert(seat).second)) seat = 0;
  }
  if (!kept.contains(team.leader())) {
    auto& all = *team.mutable_members();
    const auto captain = std::ranges::find_if(all, [](const auto& member) { return !member.invented(); });
    std::rotate(all.begin(), captain, captain + 1);
    team.set_leader(all.Get(0).role());
  }
  if (changed && damagedRows_.emplace("teams", static_cast<int64_t>(team.id())).second)
    engine::logError("database: team %llu names members who are not there, who leave it",
                     static_cast<unsigned long long>(team.id()));
  return true;
}

std::optional<saved::Player> Database::load(uint64_t id) {
  const Statement row(*this, "SELECT id, state, account, zone, name FROM players WHERE id = ?", id);
  if (!row.hasRow()) return std::nullopt;
  return read<saved::Player>(row, "player", damagedPlayers_);
}

void Database::saveTeam(saved::Team& team) {
  if (team.id() == 0)
    team.set_id(
        Statement(*this, "SELECT coalesce(max(id), 0) + 1 FROM teams WHERE id BETWEEN 1 AND ?", kLastSequence - 1)
            .number());
  Statement(*this, "INSERT OR REPLACE INTO teams VALUES (?, ?, ?)", team.id(), team.target(),
            team.SerializePartialAsString());
}

std::optional<saved::Team> Database::loadTeam(uint64_t id) {
  const Statement row(*this, "SELECT id, state, target FROM teams WHERE id = ?", id);
  if (!row.hasRow()) return std::nullopt;
  return read<saved::Team>(row, "team", damagedTeams_);
}

std::vector<saved::Team> Database::loadTeams() {
  std::vector<saved::Team> teams;
  for (Statement rows(*this, "SELECT id, state, target FROM teams ORDER BY id"); rows.hasRow(); rows.next()) {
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
  // Names stored before they were judged by their key may share one; the name as it stands comes first.
  if (const uint64_t exact = Statement(*this, "SELECT id FROM players WHERE name = ?", name).number()) return exact;
  return Statement(*this, "SELECT role FROM names WHERE key = ? ORDER BY role LIMIT 1", velmora::rules::nameKey(name))
      .number();
}

std::vector<saved::Player> Database::loadAll() {
  std::vector<saved::Player> players;
  for (Statement rows(*this, "SELECT id, state, account, zone, name FROM players ORDER BY id"); rows.hasRow();
       rows.next()) {
    if (std::optional<saved::Player> player = read<saved::Player>(rows, "player", damagedPlayers_))
      players.push_back(std::move(*player));
  }
  return players;
}

// Friends, invitations and gifts. A write replaces a row of the same key that could not be read, since its caller has
// found none there.

namespace {

constexpr size_t kEvery = std::numeric_limits<size_t>::max();

}  // namespace

std::vector<uint64_t> Database::friendsOf(uint64_t role) {
  std::vector<uint64_t> friends;
  for (const Row& row : rows(kFriends, kEvery, "WHERE role = ? ORDER BY rowid", role))
    friends.push_back(static_cast<uint64_t>(row[1]));
  return friends;
}

bool Database::areFriends(uint64_t one, uint64_t other) {
  return !rows(kFriends, 1, "WHERE role = ? AND friend = ?", one, other).empty();
}

void Database::befriend(uint64_t one, uint64_t other) {
  Statement(*this, "INSERT OR REPLACE INTO friends VALUES (?, ?), (?, ?)", one, other, other, one);
}

void Database::unfriend(uint64_t one, uint64_t other) {
  Statement(*this, "DELETE FROM friends WHERE (role = ? AND friend = ?) OR (role = ? AND friend = ?)", one, other,
            other, one);
}

std::vector<uint64_t> Database::invitersOf(uint64_t invitee) {
  std::vector<uint64_t> inviters;
  for (const Row& row : rows(kInvitations, kEvery, "WHERE invitee = ? ORDER BY made, rowid", invitee))
    inviters.push_back(static_cast<uint64_t>(row[0]));
  return inviters;
}

bool Database::isInvited(uint64_t inviter, uint64_t invitee) {
  return !rows(kInvitations, 1, "WHERE inviter = ? AND invitee = ?", inviter, invitee).empty();
}

void Database::invite(uint64_t inviter, uint64_t invitee) {
  Statement(*this,
            "INSERT OR REPLACE INTO invitations VALUES (?, ?, (SELECT min(coalesce(max(made), 0) + 1, ?) "
            "FROM invitations WHERE typeof(made) = 'integer' AND made BETWEEN 0 AND ?))",
            inviter, invitee, kLastSequence, kLastSequence);
}

void Database::dropInvitation(uint64_t inviter, uint64_t invitee) {
  Statement(*this, "DELETE FROM invitations WHERE inviter = ? AND invitee = ?", inviter, invitee);
}

std::vector<uint64_t> Database::strangersOf(uint64_t role, int count) {
  std::vector<uint64_t> strangers;
  for (Statement row(*this, "SELECT id FROM players WHERE id != ? ORDER BY id DESC", role);
       row.hasRow() && std::cmp_less(strangers.size(), count); row.next()) {
    const auto id = static_cast<uint64_t>(row.number());
    if (isThere(id) && !areFriends(role, id)) strangers.push_back(id);
  }
  return strangers;
}

bool Database::hasGiven(uint64_t giver, uint64_t receiver, int day) {
  return !rows(kGifts, 1, "WHERE giver = ? AND receiver = ? AND day = ?", giver, receiver, day).empty();
}

bool Database::hasDrawn(uint64_t giver, uint64_t receiver, int day) {
  const std::vector<Row> found = rows(kGifts, 1, "WHERE giver = ? AND receiver = ? AND day = ?", giver, receiver, day);
  return !found.empty() && found[0][3] != 0;
}

void Database::give(uint64_t giver, uint64_t receiver, int day) {
  Statement(*this, "INSERT OR REPLACE INTO gifts VALUES (?, ?, ?, 0)", giver, receiver, day);
}

void Database::draw(uint64_t giver, uint64_t receiver, int day) {
  Statement(*this, "UPDATE gifts SET drawn = 1 WHERE giver = ? AND receiver = ? AND day = ?", giver, receiver, day);
}

// The arena's ladder, the tower's hosts and climbs

uint64_t Database::holderOf(uint32_t place) {
  const std::vector<Row> found = rows(kLadder, 1, "WHERE place = ?", place);
  return found.empty() ? 0 : static_cast<uint64_t>(found[0][1]);
}

uint32_t Database::placeOf(uint64_t role) {
  const std::vector<Row> found = rows(kLadder, 1, "WHERE role = ?", role);
  return found.empty() ? 0 : static_cast<uint32_t>(found[0][0]);
}

uint32_t Database::lastPlace() {
  const std::vector<Row> found = rows(kLadder, 1, "ORDER BY place DESC");
  return found.empty() ? 0 : static_cast<uint32_t>(found[0][0]);
}

std::vector<std::pair<uint32_t, uint64_t>> Database::ladder() {
  std::vector<std::pair<uint32_t, uint64_t>> holders;
  for (const Row& row : rows(kLadder, kEvery, "ORDER BY place"))
    holders.emplace_back(static_cast<uint32_t>(row[0]), static_cast<uint64_t>(row[1]));
  return holders;
}

void Database::setHolder(uint32_t place, uint64_t role) {
  Statement(*this, "INSERT OR REPLACE INTO ladder VALUES (?, ?)", place, role);
}

uint64_t Database::hostAt(uint32_t floor, uint32_t slot) {
  const std::vector<Row> found = rows(kHosts, 1, "WHERE floor = ? AND slot = ?", floor, slot);
  return found.empty() ? 0 : static_cast<uint64_t>(found[0][2]);
}

std::vector<uint64_t> Database::hostsOf(uint32_t floor) {
  std::vector<uint64_t> hosts;
  for (const Row& row : rows(kHosts, kEvery, "WHERE floor = ? ORDER BY slot", floor))
    hosts.push_back(static_cast<uint64_t>(row[2]));
  return hosts;
}

void Database::setHost(uint32_t floor, uint32_t slot, uint64_t role) {
  // Whatever held the slot or the role's name without its record's knowledge makes way.
  Statement(*this, "INSERT OR REPLACE INTO hosts VALUES (?, ?, ?)", floor, slot, role);
}

void Database::dropHost(uint64_t role) { Statement(*this, "DELETE FROM hosts WHERE role = ?", role); }

void Database::addClimber(uint32_t floor, uint64_t role, int64_t won) {
  Statement(*this, "INSERT OR REPLACE INTO climbs VALUES (?, ?, ?)", floor, role, won);
}

uint64_t Database::climbOf(uint32_t floor, uint64_t role) {
  const std::vector<Row> found = rows(kClimbs, 1, "WHERE floor = ? AND role = ?", floor, role);
  return found.empty() ? 0 : static_cast<uint64_t>(found[0].id);
}

std::vector<uint64_t> Database::climbersOf(uint32_t floor, uint32_t count) {
  std::vector<uint64_t> climbers;
  for (const Row& row : rows(kClimbs, count, "WHERE floor = ? ORDER BY won DESC, rowid DESC", floor))
    climbers.push_back(static_cast<uint64_t>(row[1]));
  return climbers;
}

// The tags

uint32_t Database::getTag(const std::string& account) {
  const std::vector<Row> found = rows(kTags, 1, "WHERE account = ?", account);
  return found.empty() ? 0 : static_cast<uint32_t>(found[0][1]);
}

void Database::setTag(const std::string& account, uint32_t zone) {
  Statement(*this, "INSERT OR REPLACE INTO tags VALUES (?, ?)", account, zone);
}

}  // namespace server
