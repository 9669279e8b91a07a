/*
 * Checks, in a temporary folder, how files are found along search paths, how settings and property
 * lists are read back, and how zip archives are unpacked or refused. The fixture points the Files
 * singleton at that folder before each test, with "package" for what ships with the game and
 * "home" for what it writes. Archives are made in memory by the zip helpers, and some are then
 * damaged byte by byte. A refused archive is judged by the result and by what is left on disk.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <functional>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ZipReader.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ZipFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Files is a singleton, so its roots and search paths would carry over from one test to the next;
// the constructor sets all three anew. The log capture lets a test check which misses and warnings
// were reported.
class Storage : public testing::Test {
 protected:
  Storage() {
    files.setPackagedRoot(folder / "package");
    files.setWritablePath(folder / "home");
    files.setSearchPaths({});
  }

  test::TempFolder folder;
  test::LogCapture log;
  Files& files = Files::getInstance();
};

TEST_F(Storage, TheFirstSearchPathWithTheFileWinsAndMissesAreNotRemembered) {
  // An empty list still leaves "assets/", which stands for the packaged root. It is also searched
  // after the paths given below, or package/a.txt would not be found.
  EXPECT_THAT(files.getSearchPaths(), ElementsAre("assets/"));
  files.setSearchPaths({folder / "home//update", "assets/en/"});
  EXPECT_EQ(files.read("a.txt"), std::nullopt);
  EXPECT_THAT(log.lines(LogLevel::Missing), ElementsAre("file: a.txt"));

  // The places go from the last one searched to the first, so each new file must win over the one
  // read a round earlier.
  for (const char* place : {"package/a.txt", "package/en/a.txt", "home/update/a.txt"}) {
    folder.write(place, place);
    EXPECT_EQ(files.read("a.txt"), place);
  }
  EXPECT_EQ(files.read("assets/en/a.txt"), "package/en/a.txt");
  // A folder is not a file for exists(), although isDirectory() finds it by the same search.
  EXPECT_FALSE(files.exists("en"));
  EXPECT_TRUE(files.isDirectory("en"));
}

TEST_F(Storage, WhereANameWasFoundIsRememberedUntilTheFilesOrTheirPathsChangeThroughThese) {
  // Behind the back of these files, as the game never writes.
  const auto writeBehind = [&](const std::string& name, const std::string& text) {
    fs::create_directories((folder.path() / name).parent_path());
    std::ofstream(folder / name) << text;
  };
  const auto removeBehind = [&](const std::string& name) { fs::remove(folder / name); };
  files.setSearchPaths({folder / "home/update", "assets/"});
  writeBehind("package/a.txt", "packaged");
  ASSERT_EQ(files.resolve("a.txt"), folder / "package/a.txt");
  removeBehind("package/a.txt");
  writeBehind("home/update/a.txt", "before it");
  // The answer is stale on purpose: the file is gone and a better match exists, but changes made
  // behind the back of Files do not clear what it remembers.
  EXPECT_EQ(files.resolve("a.txt"), folder / "package/a.txt");
  EXPECT_EQ(files.resolve("assets/a.txt"), "") << "a name of its own";
  files.forgetResolved();
  EXPECT_EQ(files.resolve("a.txt"), folder / "home/update/a.txt");

  // Starts from a remembered package/a.txt, makes one change and resolves again. A new answer
  // shows that the change itself cleared the memory. The order matters: the files are set up
  // first, then forgetResolved() drops what earlier rounds left, then resolve() fills the memory
  // anew.
  const auto foundAfter = [&](const std::function<void()>& change) {
    files.setSearchPaths({folder / "home/update", "assets/"});
    writeBehind("package/a.txt", "packaged");
    removeBehind("home/update/a.txt");
    files.forgetResolved();
    EXPECT_EQ(files.resolve("a.txt"), folder / "package/a.txt");
    change();
    return files.resolve("a.txt");
  };
  EXPECT_EQ(foundAfter([&] { Files::writeAtomically(folder / "home/update/a.txt", "written"); }),
            folder / "home/update/a.txt");
  // The archive is written before foundAfter() starts, so that only the unpacking can be what
  // clears the memory.
  const std::string archive = folder.write("a.zip", test::makeZip({{"a.txt", "unpacked"}}));
  EXPECT_EQ(foundAfter([&] { ZipReader::openFile(archive)->extractAll(folder / "home/update"); }),
            folder / "home/update/a.txt");
  writeBehind("package/en/a.txt", "en");
  EXPECT_EQ(foundAfter([&] { files.setSearchPaths({"assets/en/"}); }), folder / "package/en/a.txt");
  // The write from behind clears nothing; the removal through Files does, and the search then
  // finds the new file.
  EXPECT_EQ(foundAfter([&] {
              writeBehind("home/update/a.txt", "after");
              Files::removeTree(folder / "package/a.txt");
            }),
            folder / "home/update/a.txt");
  EXPECT_EQ(foundAfter([&] { files.setPackagedRoot(folder / "package/en"); }), folder / "package/en/a.txt");
}

TEST_F(Storage, PropertyListsBecomeValueMaps) {
  folder.write("package/a.plist",
               "<plist><dict><key>n</key><integer>3</integer><key>list</key>"
               "<array><string>x</string><true/><real>0.5</real><string/></array></dict></plist>");
  // Ends in the middle of a key. Such a list reads as an empty map, and the log names the file.
  folder.write("package/cut.plist", "<plist><dict><key>n");

  EXPECT_EQ(files.readPlist("a.plist"), (ValueMap{{"n", 3}, {"list", ValueVector{"x", true, 0.5, ""}}}));
  EXPECT_TRUE(files.readPlist("cut.plist").empty());
  EXPECT_TRUE(log.contains("cut.plist"));
}

TEST_F(Storage, RemovingATreeSparesWhatItLinksTo) {
  folder.write("kept/file", "x");
  fs::create_directory_symlink(folder / "kept", folder / "home/link");
  // With the slash at its end the path names the folder behind the link, so the link must be told
  // apart first or kept/file would go too.
  EXPECT_TRUE(Files::removeTree(folder / "home/link/"));
  EXPECT_TRUE(files.exists(folder / "kept/file"));
  EXPECT_FALSE(Files::removeTree(""));
}

TEST_F(Storage, OnlyFlushedSettingsSurviveAndADamagedFileReadsAsEmpty) {
  Settings& settings = Settings::getInstance();
  settings.setBool("flag", false);
  settings.setInt("number", -7);
  settings.setString("text", "勇者\n\"");
  settings.setInt64("wide", (int64_t{1} << 32) + 3);
  ASSERT_TRUE(settings.flush());
  // Never flushed, so reload() must bring back -7.
  settings.setInt("number", 8);
  settings.reload();

  // The default is the opposite of the stored value, which tells a stored false from an absent
  // one.
  EXPECT_FALSE(settings.getBool("flag", true));
  EXPECT_EQ(settings.getInt("number"), -7);
  EXPECT_EQ(settings.getString("text"), "勇者\n\"");
  // A value of another type counts as absent, and the default is returned.
  EXPECT_EQ(settings.getInt("text", 5), 5);
  // A whole number keeps its 64 bits; asked for as an int, one beyond its range is not cut but absent.
  EXPECT_EQ(settings.getInt64("wide"), (int64_t{1} << 32) + 3);
  // Cut to 32 bits, the value would read as 3.
  EXPECT_EQ(settings.getInt("wide", 5), 5);
  EXPECT_EQ(settings.getInt64("number"), -7);

  // In turn: an object that breaks off, valid JSON whose root is not an object, and 5000 nested
  // arrays, which would take a parser that recurses 5000 levels deep. Each gives defaults and one
  // warning.
  for (const std::string& damaged : {std::string("{\"number\": 1, "), std::string("[1]"), std::string(5000, '[')}) {
    folder.write("home/settings.json", damaged);
    settings.reload();
    EXPECT_EQ(settings.getInt("number", 5), 5);
  }
  EXPECT_EQ(log.lines(LogLevel::Warning).size(), 3u);
}

TEST_F(Storage, AnArchiveUnpacksWithProgress) {
  const std::string big(200'000, 'z');
  const std::string path = folder.write("a.zip", test::makeZip({{"empty/", ""}, {"deep/er/big", big}}, true));
  std::vector<size_t> seen;
  // The result holds for both entries, 0 and 1 of 2, so the unpacking goes on to the end.
  const auto progress = [&seen](size_t index, size_t count) { return seen.emplace_back(index) < count; };

  EXPECT_TRUE(ZipReader::openFile(path)->extractAll(folder / "out", progress));
  EXPECT_THAT(seen, ElementsAre(0, 1));
  EXPECT_TRUE(fs::is_directory(folder / "out/empty"));
  EXPECT_EQ(files.read(folder / "out/deep/er/big"), big);
}

TEST_F(Storage, HostileAndDamagedEntriesAreRefusedAndLeaveNothing) {
  // A relative path that climbs, one that climbs after going down, and an absolute one. All three
  // aim at the same file beside "out", so one check serves them.
  for (const std::string& name : {std::string("../x"), std::string("a/../../x"), folder / "x"}) {
    EXPECT_FALSE(ZipReader::openMemory(test::makeZip({{name, "1"}}))->extractAll(folder / "out")) << name;
    EXPECT_FALSE(fs::exists(folder / "x"));
  }

  std::string bytes = test::makeZip({{"bad", "payload"}, {"good", "fine"}});
  // The entry is stored uncompressed, so its text can be found in the archive. The change keeps
  // the length and leaves only the checksum to tell.
  bytes[bytes.find("payload")] = 'P';
  const auto zip = ZipReader::openMemory(bytes);
  EXPECT_EQ(zip->read(0), std::nullopt);
  EXPECT_EQ(zip->read(1), "fine");
  EXPECT_FALSE(zip->extractAll(folder / "out"));
  EXPECT_FALSE(fs::exists(folder / "out/bad"));

  // The last "PK" begins the record that closes a zip. No prefix up to there contains it, so none
  // of them may open.
  const size_t endRecord = bytes.rfind("PK");
  for (size_t size = 0; size <= endRecord; size += 7) EXPECT_FALSE(ZipReader::openMemory(bytes.substr(0, size)));
}

TEST_F(Storage, EveryEntryReadsBackWholeAndADamagedOneIsRefused) {
  // Lengths about the steps of the checksum, which takes 16 and 64 bytes at a time.
  std::vector<std::pair<std::string, std::string>> entries;
  uint32_t seed = 7;
  for (const size_t size : {70'001, 0, 1, 15, 16, 63, 64, 65, 127, 128, 4099, 200}) {
    std::string bytes(size, '\0');
    // Takes the upper bits of the generator, since its lowest ones repeat after a few steps. The
    // fixed seed gives the same bytes on each run.
    for (char& byte : bytes) byte = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    entries.emplace_back("e" + std::to_string(size), bytes);
  }
  for (const bool deflate : {false, true}) {
    const std::string archive = test::makeZip(entries, deflate);
    for (const auto& zip : {ZipReader::openMemory(archive), ZipReader::openFile(folder.write("a.zip", archive))}) {
      // One buffer serves all entries, from 70001 bytes down to none and up again. A short entry
      // after a long one must neither show old bytes nor lack the zero that follows its text.
      std::string room;
      for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(zip->read(i), entries[i].second) << entries[i].first;
        const std::optional<std::span<char>> text = zip->readInto(i, room);
        ASSERT_TRUE(text) << entries[i].first;
        EXPECT_EQ(std::string_view(text->data(), text->size()), entries[i].second) << entries[i].first;
        EXPECT_EQ(text->data()[text->size()], '\0');
      }
    }
  }

  std::string damaged = test::makeZip({entries[0], {"after", "fine"}});
  // Flips one bit far inside the 70001 stored bytes. The entry after it must still read.
  damaged[damaged.find(entries[0].second) + 40'000] ^= 1;
  const auto zip = ZipReader::openMemory(damaged);
  std::string room;
  EXPECT_FALSE(zip->readInto(0, room));
  EXPECT_EQ(zip->read(1), "fine");
}

TEST_F(Storage, AnEntryIsReadOnlyWhenItInflatesToExactlyItsStatedSize) {
  constexpr uint64_t kInflated = 100'000;
  // Of 0, 99999, 100001 and 100000 only the last is true. Too small a claim must not give a
  // shortened text, nor too large a one a text with a gap.
  for (const uint64_t stated : {uint64_t{0}, kInflated - 1, kInflated + 1, kInflated}) {
    const auto zip = ZipReader::openMemory(test::makeBomb("zeros", kInflated, stated, {{"first", "1"}}));
    EXPECT_EQ(zip->read(0), "1");
    const std::optional<std::string> zeros = zip->read(1);
    EXPECT_EQ(zeros, stated == kInflated ? std::optional(std::string(kInflated, '\0')) : std::nullopt) << stated;
  }
}

/// Every file and folder below a folder, relative to it.
std::vector<std::string> treeOf(const fs::path& root) {
  std::vector<std::string> names;
  // The iterator throws for a folder that does not exist; here that counts as empty.
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(entry, root));
  // The iterator promises no order, and the tests compare whole lists.
  std::ranges::sort(names);
  return names;
}

TEST_F(Storage, AnArchiveThatUnpacksBeyondItsLimitsIsRefusedAndTakesBackWhatItWrote) {
  constexpr uint64_t kMebibyte = uint64_t{1} << 20;
  // About one mebibyte that inflates to a gibibyte, and says so; refused by its ratio before anything is written.
  const std::string bomb = test::makeBomb("zeros", kMebibyte << 10, kMebibyte << 10);
  EXPECT_LT(bomb.size(), 2 * kMebibyte);
  EXPECT_FALSE(ZipReader::openMemory(bomb)->extractAll(folder / "bomb"));
  EXPECT_FALSE(fs::exists(folder / "bomb"));

  // Entries that claim less than they inflate to are stopped at their claim, and what the archive wrote before goes.
  folder.write("out/kept.txt", "from before");
  const std::vector<std::pair<std::string, std::string>> before = {{"new/", ""}, {"new/first.txt", "1"}};
  for (const uint64_t claim : {uint64_t{0}, uint64_t{1000}, 4 * kMebibyte - 1}) {
    EXPECT_FALSE(ZipReader::openMemory(test::makeBomb("new/deep/zeros", 4 * kMebibyte, claim, before))
                     ->extractAll(folder / "out"))
        << claim;
    // The folder "new/" and its first file were unpacked before the last entry failed, so both
    // must go again, while the file that was there before stays.
    EXPECT_THAT(treeOf(folder / "out"), ElementsAre("kept.txt")) << claim;
  }
  // The same archive, honest and within the limits, unpacks whole.
  EXPECT_TRUE(ZipReader::openMemory(test::makeBomb("new/deep/zeros", 4 * kMebibyte, 4 * kMebibyte, before))
                  ->extractAll(folder / "out"));
  EXPECT_EQ(fs::file_size(folder / "out/new/deep/zeros"), 4 * kMebibyte);

  // The limits are settings: the total, and the ratio to the archive's size counted as at least a mebibyte.
  const std::string small = test::makeZip({{"a", std::string(3 * kMebibyte, 'a')}}, true);
  const struct {
    ZipLimits limits;
    // Three mebibytes of one letter pack to far less than one, so the archive counts as one
    // mebibyte and the ratio is 3. A total or ratio equal to its limit passes; one byte or one
    // step less refuses the archive.
    bool unpacks;
  } cases[] = {{{.mostBytes = 3 * kMebibyte, .mostRatio = 3}, true},
               {{.mostBytes = 3 * kMebibyte - 1, .mostRatio = 200}, false},
               {{.mostBytes = 1 << 30, .mostRatio = 2}, false}};
  for (const auto& [limits, unpacks] : cases) {
    // Without this, the file from the first case would still be there and fail the checks of the
    // refused ones.
    fs::remove_all(folder / "small");
    EXPECT_EQ(ZipReader::openMemory(small)->extractAll(folder / "small", {}, limits), unpacks) << limits.mostBytes;
    EXPECT_EQ(fs::exists(folder / "small/a"), unpacks);
  }
  Settings::getInstance().setInt("unpackMostMebibytes", 2);
  Settings::getInstance().setInt("unpackMostRatio", 7);
  EXPECT_EQ(ZipLimits::fromSettings().mostBytes, 2 * kMebibyte);
  EXPECT_EQ(ZipLimits::fromSettings().mostRatio, 7u);
  // Settings is a singleton, so the limits are removed again. With no setting left, the built-in
  // total applies.
  Settings::getInstance().remove("unpackMostMebibytes");
  Settings::getInstance().remove("unpackMostRatio");
  EXPECT_EQ(ZipLimits::fromSettings().mostBytes, ZipLimits().mostBytes);
}

}  // namespace
}  // namespace engine
