/*
 * Starts the game as on a newly installed device and follows the archive from its offer through
 * the unpacking to the first login. The cases steer the start through two things in the test's
 * home folder: the archive itself and the stamp that says which edition was offered last. They
 * then check the files left behind, the loading scene's labels and the requests that reached the
 * server. The failing archives must leave the game on the loading scene with the archive still in
 * place.
 */
#include <filesystem>
#include <fstream>

#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "devkit/AccessToken.h"
#include "engine/platform/Settings.h"
#include "lumo/widget/Button.h"
#include "role.pb.h"
#include "tests/journeys/entry/EntryJourney.h"
#include "tests/support/ZipFixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class FirstStart : public EntryJourney {
 protected:
  /// Lays an archive down as if the host had offered it already, so that it stays as it is.
  void offerArchive(const std::string& bytes) {
    home().write("main.obb", bytes);
    std::error_code error;
    // The stamp is the modification time of the built archive. While it matches, a start leaves
    // the home folder's archive alone; any other value, such as "0" in a later case, makes it
    // offer the built one again. The error code keeps a missing file from throwing here.
    const auto edition = fs::last_write_time(test::buildFolder() / "expansion/main.obb", error).time_since_epoch();
    home().write("expansion.offered", std::to_string(edition.count()));
  }
};

TEST_F(FirstStart, UnpacksAsksForConsentAndNamesTheRole) {
  // Bob holds the name Mira, so that Ann's first choice below is refused as a duplicate.
  server().createRole("bob", "Mira");
  startFromInstall("ann");
  shot("entry/splash1");
  wait(1);
  shot("entry/splash2");

  const std::vector<int> percents = waitThroughLoading("entry/loading");
  ASSERT_FALSE(percents.empty());
  // The record holds no equal neighbours, so a sorted list means that the progress never went
  // back.
  EXPECT_TRUE(std::ranges::is_sorted(percents)) << testing::PrintToString(percents);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_FALSE(archiveIsOffered()) << "an unpacked archive is deleted";
  EXPECT_TRUE(fs::exists(home().path() / "expansion/assets/zh-cn/config/cfg.zip"));

  // The consent is played step by step here because it is refused first. The refusal leads to a
  // notice, and its OK leads back to the same question, which agreeToTerms then answers.
  waitForScene(SceneType::Login);
  waitFor("btn_agree");
  waitUntil([this] { return !indicatorShows(); });
  shot("entry/consent");
  tap("btn_disagree");
  waitForPanel(PanelType::QmvNotice);
  shot("entry/notice");
  tap("btn_ok");
  wait(0.5f);
  agreeToTerms();
  EXPECT_FALSE(shows("btn_agree"));
  EXPECT_TRUE(engine::Settings::getInstance().getBool("bAgreedQmv", false));

  waitForLogin();
  EXPECT_EQ(text("labelServer"), kFirstServer);
  shot("entry/login");
  tap("btnLogin");
  playTutorial("entry/tutorial");
  shot("entry/create_role");

  typeInto("tfRolename", "Mira");
  tap("btnCreate");
  waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::role::eErrorcodeRole_DuplicationOfName));
  waitForAnswers();
  wait(0.3f);
  shot("entry/name_taken");
  // After the refusal the button has to work again, or the player could not try another name.
  EXPECT_TRUE(find<lumo::Button>("btnCreate")->isEnabled());
  wait(2);

  tap("btnRandom");
  // The random name is not known beforehand, so it is read from the field and then compared with
  // the client's role and the server's.
  const std::string name = text("tfRolename");
  EXPECT_FALSE(name.empty());
  tap("btnCreate");
  waitUntilPlaying();
  shot("entry/town");
  EXPECT_EQ(player().getRoleName(), name);
  EXPECT_EQ(server().player("ann").name(), name);
}

TEST_F(FirstStart, ARestartUnpacksNothingAsksNothingAndFindsTheSameRole) {
  server().createRole("ann", "Ann");
  startFromInstall("ann");
  waitThroughLoading();
  waitForScene(SceneType::Login);
  agreeToTerms();
  waitForLogin();
  tap("btnLogin");
  waitUntilPlaying();
  quit();

  // The home folder is still the same, so the stamp matches and nothing is unpacked, although the
  // start again goes by way of startFromInstall.
  startFromInstall("ann");
  waitForScene(SceneType::Sdk);
  EXPECT_FALSE(shows("labelExtracting"));
  EXPECT_FALSE(shows("labelExtractFailed"));
  waitForLogin();
  EXPECT_FALSE(shows("btn_agree"));
  tap("btnLogin");
  waitUntilPlaying();
  EXPECT_EQ(player().getRoleName(), "Ann");
  quit();

  // Another account on the same device starts clean: a role of its own is still to be made.
  server().forgetRequests();
  startFromInstall("cat");
  waitForLogin();
  EXPECT_FALSE(shows("btn_agree"));
  tap("btnLogin");
  playTutorial();
  EXPECT_FALSE(account().hasRoleCurrent());
  // The requests were forgotten before this start, so the two entries of the earlier account do
  // not count. Zero means that no role was entered for the new one.
  EXPECT_EQ(server().countRequests(eMessageRole_EnterGame_C), 0);
}

TEST_F(FirstStart, ANewlyBuiltArchiveIsOfferedAndUnpackedAfresh) {
  startFromInstall("veteran");
  waitThroughLoading();
  waitForScene(SceneType::Login);
  quit();
  // This file is not part of the archive. It must be gone after the second unpacking, which shows
  // that the old contents are cleared and not merely written over.
  const std::string stale = home().write("expansion/assets/zh-cn/stale.txt", "left from before");
  // As if the archive had been built again since it was laid down.
  home().write("expansion.offered", "0");

  startFromInstall("veteran");
  // The archive was deleted by the first unpacking, so its presence now shows that it was laid
  // down again.
  EXPECT_TRUE(archiveIsOffered());
  waitForScene(SceneType::Sdk);
  EXPECT_TRUE(shows("labelExtracting"));
  const std::vector<int> percents = waitThroughLoading();
  EXPECT_EQ(percents.back(), 100);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(archiveIsOffered());
  waitForScene(SceneType::Login);
}

TEST_F(FirstStart, AnAccountWithoutARoleIsAskedForAName) {
  startFromInstall("dan");
  waitThroughLoading();
  waitForScene(SceneType::Login);
  agreeToTerms();
  waitForLogin();
  tap("btnLogin");
  playTutorial();
  // Reaching the role creation must not send a request to enter the game, since there is no role
  // to enter with yet.
  EXPECT_EQ(server().countRequests(eMessageRole_EnterGame_C), 0);
}

TEST_F(FirstStart, ACorruptArchiveShowsTheFailureAndIsKept) {
  const fs::path built = test::buildFolder() / "expansion/main.obb";
  std::string bytes;
  {
    std::ifstream in(built, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The size check keeps the damaged range below inside the archive.
  ASSERT_GT(bytes.size(), 1000u);
  // Inverts 64 bytes from a third of the way in: with 3000 bytes, those at 1000 to 1063. Inverting
  // changes every byte, whatever its value was.
  for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i) bytes[i] = static_cast<char>(~bytes[i]);
  offerArchive(bytes);

  startFromInstall("veteran");
  waitForScene(SceneType::Sdk);
  stepAlongsideUnpacking([this] { return shows("labelExtractFailed"); });
  EXPECT_FALSE(shows("labelExtracting"));
  EXPECT_FALSE(indicatorShows());
  shot("entry/unpack_failed");
  // The scene is watched a little longer, because the failure must hold the game here and not let
  // it go on to the login.
  wait(3);
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Sdk);
  EXPECT_TRUE(archiveIsOffered());
}

TEST_F(FirstStart, NamesThatLeaveTheTargetFailTheUnpackingAndWriteNothingOutside) {
  // The harmless name comes first and the one that climbs out with ".." second, so the checks
  // cover both what might have been written before the refusal and what lies outside the target.
  offerArchive(test::makeZip({{"assets/zh-cn/a/b/c.txt", "deep"}, {"../escape.txt", "out"}}));
  startFromInstall("veteran");
  waitForScene(SceneType::Sdk);
  stepAlongsideUnpacking([this] { return shows("labelExtractFailed"); });
  EXPECT_FALSE(fs::exists(home().path() / "expansion/assets/zh-cn/a/b/c.txt"))
      << "nothing of a refused archive is kept";
  EXPECT_FALSE(fs::exists(home().path() / "escape.txt"));
  EXPECT_TRUE(archiveIsOffered());
}

TEST_F(FirstStart, AnEmptyArchiveIsDoneAtOnce) {
  // Nothing of the game is there afterwards, so the login cannot be built.
  for (const char* missing : {"cfg.zip", "login/", "Lxml"}) expectMissing(missing);
  offerArchive(test::makeZip({}));
  startFromInstall("veteran");
  waitForScene(SceneType::Sdk);
  // With no entries to count, the progress still has to arrive at 100%.
  stepAlongsideUnpacking([this] { return text("labelProgress") == "100%"; });
  // An empty archive counts as unpacked, so it is deleted like a full one.
  EXPECT_FALSE(archiveIsOffered());
}

}  // namespace
}  // namespace velmora
