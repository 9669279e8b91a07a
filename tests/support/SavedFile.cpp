/*
 * Opens the database with a connection of its own and reads or changes rows through short-lived
 * prepared statements. Failures of SQLite are reported as test expectations, which do not stop the
 * method. Accounts and states are bound as blobs, so that zero bytes and broken text pass through
 * unchanged. cutShort() is built from stateOf() and setState(): it reads a state, spoils it and
 * stores it again.
 */
#include "tests/support/SavedFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace test {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(sqlite3* connection, const char* sql) {
  sqlite3_stmt* prepared = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr), SQLITE_OK) << sqlite3_errmsg(connection);
  // The deleter finalizes the statement when it leaves scope; sqlite3_close would refuse while one
  // is still open.
  return {prepared, sqlite3_finalize};
}

void bind(sqlite3_stmt* statement, int index, const std::string& bytes) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
  // SQLite never counts a blob equal to a text, so an account is found only where the column holds
  // blobs.
  sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

}  // namespace

SavedFile::SavedFile(const std::string& path) {
  EXPECT_EQ(sqlite3_open(path.c_str(), &connection_), SQLITE_OK) << path;
}

SavedFile::~SavedFile() { sqlite3_close(connection_); }

void SavedFile::execute(const std::string& sql) {
  EXPECT_EQ(sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection_);
}

void SavedFile::execute(const std::string& sql, const std::string& bytes) {
  const Statement statement = prepare(connection_, sql.c_str());
  // Parameters count from 1, while the result columns read elsewhere count from 0.
  bind(statement.get(), 1, bytes);
  EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_DONE) << sqlite3_errmsg(connection_);
}

std::vector<std::string> SavedFile::tables() {
  std::vector<std::string> names;
  const Statement rows = prepare(connection_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  while (sqlite3_step(rows.get()) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)));
  return names;
}

std::vector<SavedFile::Index> SavedFile::indexes() {
  const Statement size = prepare(connection_, "PRAGMA page_size");
  EXPECT_EQ(sqlite3_step(size.get()), SQLITE_ROW);
  const int64_t pageSize = sqlite3_column_int64(size.get(), 0);
  std::vector<Index> found;
  const Statement rows =
      prepare(connection_, "SELECT name, rootpage FROM sqlite_master WHERE type = 'index' ORDER BY name");
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    // Pages count from 1, so with pages of 4096 bytes an index rooted at page 5 begins at byte
    // 16384.
    found.push_back({reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)),
                     (sqlite3_column_int64(rows.get(), 1) - 1) * pageSize});
  }
  return found;
}

std::string SavedFile::stateOf(const std::string& account) {
  const Statement row = prepare(connection_, "SELECT state FROM players WHERE account = ?");
  bind(row.get(), 1, account);
  if (sqlite3_step(row.get()) != SQLITE_ROW) return {};
  // Built with the length, since a state may hold zero bytes that would end a plain C string.
  return {static_cast<const char*>(sqlite3_column_blob(row.get(), 0)),
          static_cast<size_t>(sqlite3_column_bytes(row.get(), 0))};
}

std::string SavedFile::teamStateOf(uint64_t teamId) {
  const Statement row = prepare(connection_, "SELECT state FROM teams WHERE id = ?");
  sqlite3_bind_int64(row.get(), 1, static_cast<sqlite3_int64>(teamId));
  if (sqlite3_step(row.get()) != SQLITE_ROW) return {};
  return {static_cast<const char*>(sqlite3_column_blob(row.get(), 0)),
          static_cast<size_t>(sqlite3_column_bytes(row.get(), 0))};
}

void SavedFile::setState(const std::string& account, const std::string& state) {
  const Statement update = prepare(connection_, "UPDATE players SET state = ? WHERE account = ?");
  bind(update.get(), 1, state);
  bind(update.get(), 2, account);
  EXPECT_EQ(sqlite3_step(update.get()), SQLITE_DONE) << sqlite3_errmsg(connection_);
  // An update that matches no row also ends in SQLITE_DONE, so only the count of changed rows
  // shows that the account was there.
  EXPECT_EQ(sqlite3_changes(connection_), 1) << "account " << account;
}

void SavedFile::cutShort(const std::string& account) {
  const std::string state = stateOf(account);
  // Read as protobuf, 0x0a opens a field with a length and 0xff begins a length that needs more
  // bytes, so parsing fails at the end. A state of 100 bytes becomes 52.
  setState(account, state.substr(0, state.size() / 2) + "\x0a\xff");
}

}  // namespace test
