/*
 * Runs downloads against a local web server and compares the sequence of callbacks and the files
 * left on disk. Each callback appends to one string, so "s0s1s2" is a download that started,
 * unpacked and finished, and an "e" with a number is the error that ended it. `start` begins a
 * transfer, `run` steps the stage until a final event, and `fetch` first sets the server's answer.
 * The target folder lies inside a temporary root, so files written outside the target can be
 * noticed too.
 */
#include "Classes/comm/http/Download.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "tests/comm/WebPeer.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/Stage.h"
#include "tests/support/ZipFixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::makeZip;
using testing::ElementsAre;

class DownloadTest : public testing::Test {
 protected:
  DownloadTest() {
    Download::createDirectory(target);
    stage.atEnd(Download::destroy);
  }

  // The callbacks write to members of this fixture, so the download must not outlive it; the
  // constructor registers `Download::destroy` with the stage for that reason.
  void start(const std::string& url, const std::string& fileName, bool unzip) {
    events.clear();
    Download::getInstance()->download(
        url, target, fileName, unzip, true,
        [this](double done, double total) {
          progress = {done, total};
        },
        [this](Download::Status status) { events += "s" + std::to_string(static_cast<int>(status)); },
        [this](Download::Error error) { events += "e" + std::to_string(static_cast<int>(error)); });
  }
  /// The statuses and errors of a whole download: "s0s1e4".
  std::string run(const std::string& url, const std::string& fileName = "", bool unzip = true) {
    start(url, fileName, unzip);
    // Ends on the final status or on the first error. The extra step afterwards lets a stray later
    // event join the string, where the comparison would reveal it.
    stage.await([&] { return events.ends_with("s2") || events.find('e') != std::string::npos; });
    stage.step();
    return events;
  }
  std::string fetch(const std::string& body, int status = 200) {
    web.answer(body, status);
    return run(web.url("/patches/pack.zip"));
  }

  // Paths are relative to the root rather than the target, so a file that got out of the target
  // folder is listed as well.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
      if (entry.is_regular_file()) names.push_back(fs::relative(entry, root.path()));
    }
    return names;
  }

  test::TempFolder root;
  std::string target = root / "update";
  std::string events;
  std::pair<double, double> progress;
  test::WebPeer web;
  test::Stage stage;
};

TEST_F(DownloadTest, APatchIsUnpackedAndItsArchiveDeleted) {
  // With this mask a new folder gets 0777 & ~027 = 0750, as checked below. `umask` can only be
  // read by setting it, so the later call both restores the old mask and returns the current one.
  const mode_t mask = umask(027);
  EXPECT_EQ(fetch(makeZip({{"a/", ""}, {"a/b/c.txt", "patched"}}, true)), "s0s1s2");
  EXPECT_EQ(umask(mask), 027) << "the process's mask is left alone";
  EXPECT_EQ(fs::status(target + "/a/b").permissions(), fs::perms(0750));
  // The archive itself would be listed here if it had not been deleted.
  EXPECT_THAT(files(), ElementsAre("update/a/b/c.txt"));
  EXPECT_EQ(engine::Files::getInstance().read(target + "/a/b/c.txt"), "patched");
  EXPECT_EQ(fetch(makeZip({})), "s0s1s2");
}

TEST_F(DownloadTest, APlainFileIsNamedAfterItsUrl) {
  web.answer("notes");
  EXPECT_EQ(run(web.url("/docs/notes.txt"), "", false), "s0s2");
  EXPECT_EQ(engine::Files::getInstance().read(target + "/notes.txt"), "notes");
}

TEST_F(DownloadTest, ABadArchiveIsAnErrorAndWritesNothing) {
  std::string damaged = makeZip({{"x", "intact"}});
  // The replacement has the same length, so the archive's offsets still hold and only the checksum
  // of the entry is wrong.
  damaged.replace(damaged.find("intact"), 6, "broken");
  // In turn: a path that climbs out of the target, an absolute path, a damaged entry, something
  // that is no archive, and one whose first file is written before the failure and has to be
  // removed again.
  for (const std::string& archive :
       {makeZip({{"../x", "out"}}), makeZip({{root / "x", "out"}}), damaged, std::string("no"),
        test::makeBomb("a/zeros", 2 << 20, 100, {{"a/first", "written, then taken back"}})}) {
    EXPECT_EQ(fetch(archive), "s0s1e4");
    EXPECT_THAT(files(), ElementsAre());
  }
}

TEST_F(DownloadTest, AFailedTransferOrWriteIsNeverASuccess) {
  EXPECT_EQ(fetch("<html>not found</html>", 404), "s0e2");
  // A redirect counts as a failure like the 404 above, so its page is not kept as the file.
  EXPECT_EQ(fetch("<html>moved</html>", 302), "s0e2");
  EXPECT_EQ(run("file://" + root.write("secret", "local"), "", false), "s0e2");
  EXPECT_EQ(run(web.url(), "../outside", false), "s0e1");
  EXPECT_EQ(run(web.url(), "no/such/folder", false), "s0e1");

  // /dev/full can be opened, but each write to it fails for lack of space. The transfer itself
  // succeeds, so only the checking of writes can produce this error.
  fs::create_symlink("/dev/full", target + "/full");
  web.answer("a few bytes");
  EXPECT_EQ(run(web.url(), "full", false), "s0e2");
}

TEST_F(DownloadTest, ProgressShowsAndDestroyingStopsATransferThatHangs) {
  test::LoopbackPeer peer;
  start("http://127.0.0.1:" + std::to_string(peer.port()) + "/big", "", true);
  ASSERT_TRUE(peer.accept());
  // Sends 400 of the 1000 announced bytes and then nothing, so the transfer can neither finish nor
  // fail by itself.
  peer.write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(400, 'x'));
  stage.await([&] {
    stage.step();
    return progress == std::pair(400.0, 1000.0);
  });

  Download::destroy();
  // Gives late callbacks a chance to arrive; the string must still hold the start alone.
  stage.step(3);
  EXPECT_EQ(events, "s0");
}

}  // namespace
}  // namespace velmora
