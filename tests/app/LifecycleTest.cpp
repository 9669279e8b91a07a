/*
 * Checks how a screen's size becomes the design size, then drives the app through launch, login,
 * logout, stays in the background and relaunches. The lifecycle tests act on the BundleMgr
 * singleton or on the app's background and foreground callbacks, and read the outcome from the
 * running scene, the trace, the frames sent and the files and settings left behind. Absences are
 * made by moving the stage's clock. Taking the trace or the frames also empties them, so a test
 * takes them once before the step it examines.
 */
#include <cmath>
#include <optional>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/Sound.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/comm/MsgID.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "lumo/util/TimeUtil.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;
using test::Lines;

// Shape alone does not pick the design: 800 by 600 and 900 by 700 get the height of 640 though
// neither is wider than 4:3, while 1000 by 800 gets 768. The width follows the shape down to a
// floor: 800 by 600 would come to 853 and is raised to 960, and 1000 by 800 would come to 960 and
// is raised to 1024.
TEST(DesignSize, FollowsTheScreenButIsNeverNarrowerThanTheScreensAreLaidOutFor) {
  const std::pair<Size, Size> cases[] = {{{1024, 768}, {1024, 768}},      {{2048, 1536}, {1024, 768}},
                                         {{1920, 1080}, {1137.78f, 640}}, {{960, 640}, {960, 640}},
                                         {{800, 600}, {960, 640}},        {{900, 700}, {960, 640}},
                                         {{1000, 800}, {1024, 768}},      {{600, 900}, {1024, 768}}};
  for (const auto& [screen, design] : cases) {
    ASSERT_TRUE(designSizeFor(screen)) << screen.width << "x" << screen.height;
    EXPECT_NEAR(designSizeFor(screen)->width, design.width, 0.01f);
    EXPECT_EQ(designSizeFor(screen)->height, design.height);
  }
  // A window folded away has no shape to follow.
  for (const Size screen : {Size(1136, 0), Size(0, 640), Size(0, 0), Size(-1, 640)}) {
    EXPECT_FALSE(designSizeFor(screen)) << screen.width << "x" << screen.height;
  }
}

TEST(DesignSize, EveryFourByThreeScreenGetsTheTabletsDesignToThePixelAndEveryWiderOneThePhones) {
  // Four thirds of the height, rounded to whole pixels either way and up to a pair, is 4:3; a few pixels wider than
  // that is a shape of its own.
  for (float height = 768; height <= 2160; ++height) {
    const float exact = height * 4 / 3;
    // At a height of 770 the exact width is 1026.67, which gives 1026, 1027 and 1028 here, and
    // 1029 and 1037 in the loop of wider screens below.
    for (const float width : {std::floor(exact), std::ceil(exact), 2 * std::ceil(exact / 2)}) {
      const std::optional<Size> design = designSizeFor({width, height});
      ASSERT_TRUE(design && design->height == 768) << width << "x" << height;
      // As wide as the screen's shape makes it, so that no band shows above or below.
      if (width >= exact) {
        // A width rounded down falls just short of 4:3, where the floor of 1024 applies instead of
        // the screen's shape, so it is left out of this check.
        EXPECT_NEAR(design->width / 768, width / height, 1e-5f) << width << "x" << height;
      }
    }
    for (const float width : {2 * std::ceil(exact / 2) + 1, std::ceil(exact * 1.01f)}) {
      EXPECT_EQ(designSizeFor({width, height})->height, 640) << width << "x" << height;
    }
  }
}

class Lifecycle : public test::AppFixture {
 protected:
  static BundleMgr& hub() { return *BundleMgr::getInstance(); }

  // The clock moves between the two callbacks, while the loop is stopped, so the app sees the
  // whole time as one absence.
  void stayAway(double seconds) {
    app_->onEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance().isLoopRunning());
    stage_.clock().advance(seconds);
    app_->onEnterForeground();
  }
};

// An update holds as long as the cached app version equals the running one. Otherwise launching
// deletes the updated file and puts the resource version back to the built-in one, but keeps the
// player's settings, which the music switch turned off here stands for.
TEST_F(Lifecycle, UpdatesWinUntilTheAppVersionChanges) {
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Logo);
  EXPECT_EQ(hub().getResVersion(), "0.6.62318");

  const char* picture = "image/common/basepanel_bg.jpg";
  const std::string update = stage_.home().write(std::string("updateres/zh-cn/") + picture, "patched");
  hub().updateResourceVer("0.7");
  hub().updateMusicSetting(false, true);
  launch();
  EXPECT_EQ(engine::Files::getInstance().read(picture), "patched");
  EXPECT_EQ(hub().getResVersion(), "0.7");

  // A first start has no version at all; only the exact text counts as the same one.
  for (const char* cached : {"", "0.6.6212", "0.6.621200"}) {
    // The pass before deleted the file, so each one needs a fresh copy to lose. The two texts that
    // are not empty differ from "0.6.62120" by one character missing or added at the end, so
    // comparing only a common prefix would wrongly accept them.
    stage_.home().write(std::string("updateres/zh-cn/") + picture, "patched");
    engine::Settings& settings = engine::Settings::getInstance();
    *cached ? settings.setString("cache_app_version", cached) : settings.remove("cache_app_version");
    launch();
    EXPECT_FALSE(std::filesystem::exists(update)) << cached;
    EXPECT_NE(engine::Files::getInstance().read(picture), "patched") << cached;
    settings.reload();
    hub().readFromCache();
    EXPECT_EQ(hub().getAppVersion(), "0.6.62120");
    EXPECT_EQ(hub().getResVersion(), "0.6.62318");
    EXPECT_FALSE(hub().getAppConf().musicSwitch);
  }
}

// The login follows initialization after a delay of between 0.25 and 0.35 seconds. Logging out
// from the SDK empties the tables again, so an option that had a value reads as "".
TEST_F(Lifecycle, InitializationLoadsTheTablesAndLeadsToTheLogin) {
  hub().initialization();
  EXPECT_NE(CfgMgr::getInstance()->getGameOption("skillpointlimit"), "");
  stage_.wait(0.25f);
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Logo);
  stage_.wait(0.1f);
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Login);

  hub().logoutFromSdk();
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Sdk);
  EXPECT_EQ(CfgMgr::getInstance()->getGameOption("skillpointlimit"), "");

  // From the Sdk scene with a typed account the login appears within the call, with no wait.
  hub().getAppConf().loginMode = LoginMode::TypedAccount;
  hub().initialization();
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Login);
}

// The limit is 300 seconds and belongs to the short side: 10 and 300 each send exactly one ping,
// and 301 relaunches, which also drops the marks for new things.
TEST_F(Lifecycle, AShortAbsenceSendsAPingAndALongOneRelaunches) {
  views().showScene(SceneType::Home);
  NotifyMgr::getInstance()->pushNew(ViewFunc::Mail);
  connect();
  takeTrace();

  for (const int seconds : {10, 300}) {
    stayAway(seconds);
    EXPECT_EQ(takeTrace(), Lines{"1005 blur"});
    const Lines frames = takeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(idOf(frames[0]), eMessageUtils_Ping_CS);
  }

  stayAway(301);
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Logo);
  EXPECT_FALSE(NotifyMgr::getInstance()->isNew(ViewFunc::Mail));
}

// The server's clock may run past 32 bits of seconds, to the last year that a calendar shows: a short stay in the
// background there is still a short one, and a long one still relaunches.
TEST_F(Lifecycle, AbsencesAreMeasuredOnAServerClockPast32Bits) {
  views().showScene(SceneType::Home);
  connect();
  // Cut to 32 bits, the first two times would read 0 and 1000. The largest comes last, so the long
  // absence after the loop is measured from there.
  for (const uint64_t serverTime : {uint64_t{1} << 32, (uint64_t{1} << 32) + 1'000, lumo::TimeUtil::kLatestReadable}) {
    ASSERT_TRUE(lumo::TimeUtil::setTimeStamp(serverTime));
    takeTrace();
    takeFrames();
    stayAway(10);
    EXPECT_EQ(views().getRuningSceneType(), SceneType::Home) << serverTime;
    const Lines frames = takeFrames();
    ASSERT_EQ(frames.size(), 1u) << serverTime;
    EXPECT_EQ(idOf(frames[0]), eMessageUtils_Ping_CS);
  }
  stayAway(301);
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Logo);
}

// The absence comes out as minus 5 seconds. It is far below the limit, yet must count as a long
// one and not as a short stay.
TEST_F(Lifecycle, AClockSetBackRelaunches) {
  views().showScene(SceneType::Home);
  app_->onEnterBackground();
  stage_.clock().setWallTime(engine::Clock::now() - std::chrono::seconds(5));
  app_->onEnterForeground();
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Logo);
}

// Both halves make the same call and differ only in the login mode, which decides whether the
// account's data outlives the logout.
TEST_F(Lifecycle, ModelsSurviveALogoutOnlyWithTheAppSdk) {
  account().getLoginVO()->setUserId("aren");
  hub().logout();
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Login);
  EXPECT_EQ(account().getLoginVO()->getUserId(), "aren");

  hub().getAppConf().loginMode = LoginMode::Kestro;
  hub().logout();
  EXPECT_EQ(account().getLoginVO()->getUserId(), "");
}

TEST_F(Lifecycle, ALogoutDuringARelaunchIsIgnored) {
  views().showScene(SceneType::Home);
  // This maker runs while reLaunch is building the Logo scene, so its logout arrives in the middle
  // of the relaunch. Were it obeyed, the Login scene would end up in place of Logo.
  views().add(SceneType::Logo, [](const Value&) {
    hub().logout();
    return ViewScene::create();
  });
  takeTrace();
  hub().reLaunch();
  EXPECT_EQ(takeTrace(), Lines{});
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Logo);
}

TEST_F(Lifecycle, FiveQuickMenuPressesDuringAGuideOfferToSkipIt) {
  // Each pause comes before its press. The 10 seconds up front keep the presses of an earlier
  // series from counting towards this one.
  const auto offersAfter = [&](std::initializer_list<int> pauses) {
    stage_.clock().advance(10);
    for (const int pause : pauses) {
      stage_.clock().advance(pause);
      engine::Director::getInstance().getEventDispatcher().keyPressed(engine::KeyCode::Menu);
    }
    return !ViewPanel::getPanels().empty();
  };
  EXPECT_FALSE(offersAfter({0, 0, 0, 0, 0}));
  NewbieMgr::getInstance()->skipTo(NewbieMgr::kFirstGuide, NewbieMgr::kStarted);
  // These presses fall at 0, 1, 2, 3 and 4 seconds, too slow for an offer; the next series falls
  // at 0, 0, 1, 2 and 2 and is quick enough. The series before had no pauses at all and failed
  // only because no guide was running.
  EXPECT_FALSE(offersAfter({0, 1, 1, 1, 1}));
  ASSERT_TRUE(offersAfter({0, 0, 1, 1, 0}));

  stage_.wait(0.5f);
  stage_.tap(ViewPanel::getPanels().back()->find("btn_positive"));
  stage_.waitUntil([] { return !NewbieMgr::getInstance()->isRunning(); });
}

TEST_F(Lifecycle, MusicObeysItsSwitch) {
  stage_.expectMissing("sound/");
  Sound& sound = *Sound::getInstance();
  sound.playMusic("a.mp3");
  // The tracks do not exist, so every try to start one leaves a line in the log; an unchanged
  // count means that no second try was made.
  const size_t attempts = stage_.log().lines(engine::LogLevel::Missing).size();
  sound.playMusic("a.mp3");
  EXPECT_EQ(stage_.log().lines(engine::LogLevel::Missing).size(), attempts) << "the current track was started again";

  // With both switches off, a new track neither plays nor replaces the current one's name, and an
  // effect is not even looked up. Only stopMusic clears the name.
  hub().updateMusicSetting(false, false);
  sound.playMusic("b.mp3");
  sound.playEffect("c.mp3");
  EXPECT_EQ(sound.getCurrentTrack(), "sound/a.mp3");
  EXPECT_FALSE(stage_.log().contains("c.mp3"));
  sound.stopMusic();
  EXPECT_EQ(sound.getCurrentTrack(), "");
}

}  // namespace
