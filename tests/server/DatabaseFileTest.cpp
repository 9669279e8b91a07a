#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "devkit/host/ServerProcess.h"
#include "tests/support/SavedFile.h"
#include "tests/support/TestServer.h"

namespace {

using testing::HasSubstr;

const std::vector<std::string> kFreePorts{"--game-port", "0", "--http-port", "0"};

/// What a server started on that file says instead of serving it; empty when it serves.
std::string refusalOf(const std::string& database, std::vector<std::string> options = kFreePorts) {
  server::control::Reply failure;
  if (host::ServerProcess::start(test::buildFolder(), database, std::move(options), &failure)) return {};
  return failure.error().empty() ? "it ended without a word" : failure.error();
}

TEST(DatabaseFile, AServerHoldsItsFileAloneUntilItEndsHoweverItEnds) {
  test::TestServer first;
  first.createRole("ann");
  const std::string database = first.databasePath();
  // A second server would save over what the first has acknowledged, whatever it is started as and by whatever name
  // it finds the file.
  const std::string link = std::filesystem::path(database).parent_path() / "link.db";
  std::filesystem::create_symlink(database, link);
  const struct {
    const char* name;
    std::string path;
    std::vector<std::string> options;
  } seconds[] = {
      {"on other ports", database, kFreePorts},
      {"shared, for copies of the game", database, {"--shared", "--game-port", "0", "--http-port", "0"}},
      {"through a link", link, kFreePorts},
  };
  for (const auto& second : seconds) {
    SCOPED_TRACE(second.name);
    const std::string refusal = refusalOf(second.path, second.options);
    EXPECT_THAT(refusal, HasSubstr("another server already serves " + second.path));
    EXPECT_THAT(refusal, HasSubstr("process " + std::to_string(first.processId())));
  }
  EXPECT_EQ(first.player("ann").name(), "Mira") << "and the first serves on";

  // A server killed without a chance to let go does not hold the file from the next one.
  first.restart();
  EXPECT_EQ(first.player("ann").name(), "Mira");
  first.kill();
  EXPECT_EQ(refusalOf(database), "");
}

/// The file of a server that was killed, with its log written back into it, so that the bytes on the disk are the
/// whole database.
std::string killedDatabase(test::TestServer& server) {
  server.createRole("ann");
  server.createRole("bob", "Bob");
  server.kill();
  test::SavedFile(server.databasePath()).execute("PRAGMA wal_checkpoint(TRUNCATE)");
  return server.databasePath();
}

void overwrite(const std::string& path, std::streamoff at, const std::string& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(at);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(DatabaseFile, ADamagedFileIsToldAtStartAndNotServed) {
  constexpr std::streamoff kPage = 4096;
  const struct {
    const char* name;
    std::function<void(const std::string& path)> damage;
    const char* told;
  } damages[] = {
      // Page 3 (an index of the players, which no start reads) with its first free block beyond the page's end: each
      // request that writes there would fail, and a start alone never reads it.
      {"one page's free space", [](const std::string& path) { overwrite(path, 2 * kPage + 1, "\xff\xf0"); },
       "free space corruption"},
      {"cut short", [](const std::string& path) { std::filesystem::resize_file(path, kPage * 3 / 2); }, ""},
      {"a zeroed header", [](const std::string& path) { overwrite(path, 0, std::string(100, '\0')); }, ""},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    test::TestServer server;
    const std::string database = killedDatabase(server);
    damage.damage(database);
    const std::string refusal = refusalOf(database);
    EXPECT_THAT(refusal, HasSubstr("database " + database + ": ")) << "it names the file";
    EXPECT_THAT(refusal, HasSubstr(damage.told));
  }
}

TEST(DatabaseFile, AFileCutToAnyLengthIsToldAtStartAndOnlyAnEmptyOneIsNew) {
  test::TestServer server;
  const std::string database = killedDatabase(server);
  const std::string cut = std::filesystem::path(database).parent_path() / "cut.db";
  const auto whole = static_cast<std::streamoff>(std::filesystem::file_size(database));
  // From a single byte, which SQLite would take for a new database and write over, through the header and the first
  // pages to a page short of the whole.
  for (const std::streamoff length : {1L, 2L, 16L, 99L, 100L, 101L, 511L, 4095L, 4096L, 4097L, 6144L, whole - 4096}) {
    SCOPED_TRACE(length);
    std::filesystem::copy_file(database, cut, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(cut, length);
    EXPECT_THAT(refusalOf(cut), HasSubstr("database " + cut + ": "));
    EXPECT_EQ(std::filesystem::file_size(cut), length) << "nothing is written over it";
  }
  std::filesystem::resize_file(cut, 0);
  EXPECT_EQ(refusalOf(cut), "") << "an empty file is a new database";
}

/// An SQLite varint at `at`, which moves past it.
int64_t readVarint(const std::string& bytes, size_t& at) {
  int64_t value = 0;
  for (int length = 0; length < 9; ++length) {
    const auto byte = static_cast<uint8_t>(bytes[at++]);
    if (length == 8) return (value << 8) | byte;
    value = (value << 7) | (byte & 0x7f);
    if (byte < 0x80) break;
  }
  return value;
}

enum class Part { Key, Row };

/// Changes one byte of the first entry of an index small enough to lie on one page: the first byte of its key, or the
/// last of the row that it names. False when the index has no entry.
bool changeFirstEntry(const std::string& path, std::streamoff page, Part part) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const auto at = static_cast<size_t>(page);
  const auto word = [&bytes](size_t from) {
    return static_cast<uint8_t>(bytes[from]) << 8 | static_cast<uint8_t>(bytes[from + 1]);
  };
  EXPECT_EQ(bytes[at], '\x0a') << "a leaf of an index";
  if (word(at + 3) == 0) return false;
  size_t record = at + word(at + 8);
  const auto size = static_cast<size_t>(readVarint(bytes, record));
  size_t header = record;
  const auto headerSize = static_cast<size_t>(readVarint(bytes, header));
  // The values follow the record's header; the row's number is the last of them.
  const size_t changed = part == Part::Key ? record + headerSize : record + size - 1;
  overwrite(path, static_cast<std::streamoff>(changed), std::string(1, static_cast<char>(bytes[changed] ^ 1)));
  return true;
}

TEST(DatabaseFile, AChangedEntryOfAnyIndexIsToldAtStart) {
  test::TestServer server;
  const std::string database = killedDatabase(server);
  // A row in each table beside the players, so that each of their indexes has an entry too.
  test::SavedFile(database).execute(
      "INSERT INTO friends VALUES (100001, 100002); INSERT INTO invitations VALUES (100001, 100002, 1);"
      "INSERT INTO gifts VALUES (100001, 100002, 20000, 0); INSERT INTO ladder VALUES (151, 100001);"
      "INSERT INTO hosts VALUES (1, 1, 100001); INSERT INTO climbs VALUES (1, 100001, 1);"
      "INSERT INTO tags VALUES (x'616e6e', 1); PRAGMA wal_checkpoint(TRUNCATE)");
  const std::string changed = std::filesystem::path(database).parent_path() / "changed.db";
  std::set<std::string> walked;
  for (const test::SavedFile::Index& index : test::SavedFile(database).indexes()) {
    for (const Part part : {Part::Key, Part::Row}) {
      SCOPED_TRACE(index.name + (part == Part::Key ? ", its key" : ", its row"));
      std::filesystem::copy_file(database, changed, std::filesystem::copy_options::overwrite_existing);
      if (!changeFirstEntry(changed, index.offset, part)) continue;
      EXPECT_THAT(refusalOf(changed), HasSubstr("database " + changed + ": the file is damaged"));
      walked.insert(index.name);
    }
  }
  // The account's and the name's of the players among them, whose change would lose a role or give away his name.
  EXPECT_THAT(walked, testing::IsSupersetOf({"sqlite_autoindex_players_1", "sqlite_autoindex_players_2"}));
  EXPECT_GE(walked.size(), 10u);
}

}  // namespace
