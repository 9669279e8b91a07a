#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

}  // namespace
