// A new account's first hour, played by touches only: from a clean install through the opening battle, the role's
// name and the newcomer guides to the end of the first chapter. The server grants nothing on the way.
#include <string>
#include <vector>

#include "tests/journeys/firsthour/GuidedPlay.h"

namespace velmora {
namespace {

/// Played at both heights of the design, as phones and tablets show it, and in a narrow window.
class FirstHour : public GuidedPlay, public testing::WithParamInterface<engine::Size> {
 protected:
  FirstHour() : GuidedPlay(GetParam()) {}
};

TEST_P(FirstHour, FromACleanInstallToTheEndOfTheFirstChapter) {
  readsFirst_ = true;
  startFromInstall(kNewcomer);
  waitThroughLoading();
  waitForScene(SceneType::Login);
  agreeToTerms();
  waitForLogin();
  shot("firsthour/login");
  tap("btnLogin");
  playTutorial("firsthour/tutorial");
  shot("firsthour/create_role");
  tap("btnRandom");
  tap("btnCreate");
  waitUntilPlaying();
  shot("firsthour/town");

  ASSERT_TRUE(playThroughTheGuides(3600));
  shot("firsthour/chapter_won");
  EXPECT_EQ(server().countRequests(eMessageRole_EnterGame_C), 1);
  // The guides of the first chapter, by their first steps, in the order of play, up to the farewell in the town.
  for (const int guide : {10101, 10201, 10301, 10401, 10501, 10601, 10701, 10801, 11301, 11101, 11201,
                          10901, 11001, 11501, 11601, 12101, 11401, 12201, 11701, 11801, 11901, 12001})
    EXPECT_TRUE(rowsSeen_.contains(guide)) << guide;
  // The guides that start in the town and follow a battle on the map, which no step leads back from.
  EXPECT_EQ(ownWayHome_, (std::vector<int>{10401, 10801, 11101, 10901}));
  EXPECT_EQ(ownFights_, (std::vector<std::string>{"Hollow Stump"}));
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
}

// A player who claims the first star box on the map after the first win, before the heroes guide: its sigils make
// Lyra composable, and the hero list puts her first. The guides still point at the heroes they mean.
TEST_P(FirstHour, TheFirstStarBoxClaimedBeforeTheHeroesGuide) {
  startAndCreateTheRole();
  bool claimed = false;
  stray_ = [&] {
    if (claimed || !guideDone(guide::kFirstLevel) || !freeOnTheMap() || !shows("btn_star_1")) return false;
    tap("btn_star_1");
    if (!waitForPanel(PanelType::ChapterReward)) return false;
    tap("btn_receive");
    waitForAnswers();
    claimed = true;
    return true;
  };
  ASSERT_TRUE(playThroughTheGuides(3600));
  EXPECT_TRUE(claimed);
  for (const int guide : {10401, 10501, 10901, 11001, 11501, 11801, 11901, 12001}) {
    EXPECT_TRUE(rowsSeen_.contains(guide)) << guide;
    EXPECT_TRUE(guideDone(guide)) << guide;
  }
  // The heroes guide pointed at the player's own hero, and the compose guide at Lyra.
  EXPECT_EQ(heroOfStep_[10402], (std::pair{10003u, true}));
  EXPECT_EQ(heroOfStep_[10902].first, guide::kLyra);
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
}

// A player who wins the whole first chapter on the map, claiming no star box, before the tasks guide leads back to
// it: the second chapter's map shows, whose boxes are empty. The guides that need the first box's sigils are skipped.
TEST_P(FirstHour, TheFirstChapterWonBeforeTheTasksGuide) {
  startAndCreateTheRole();
  stray_ = [&] {
    if (!guideDone(guide::kLevelUp) || chapterWon() || !freeOnTheMap()) return false;
    for (const uint32_t level : {103u, 104u, 105u, 106u}) {
      if (server().player(kNewcomer).story().grades().contains(level)) continue;
      const std::string button = "level_" + std::to_string(level) + "/btn_level";
      if (!shows(button)) return false;
      tap(button);
      if (!waitForPanel(PanelType::Level)) return false;
      wait(0.5f);
      tap("btn_fight");
      return true;
    }
    return false;
  };
  ASSERT_TRUE(playThroughTheGuides(3600));
  EXPECT_TRUE(server().player(kNewcomer).story().star_boxes().empty());
  for (const int guide : {10801, 11201, 10901, 11001, 11501, 11701, 11801, 11901, 12001}) {
    EXPECT_TRUE(guideDone(guide)) << guide;
  }
  for (const int row : {10802, 11701, 11801, 11901, 12001}) EXPECT_TRUE(rowsSeen_.contains(row)) << row;
  for (const int row : {11201, 10901, 11001, 11501}) EXPECT_FALSE(rowsSeen_.contains(row)) << row;
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
}

// A player who leaves every battle that a guide leads into, and comes back twice, is led to it again each time and
// reaches the end of the chapter: the second level's guide, saved as its battle begins, too.
/// What the guides do at a login does not depend on the window: played at one size.
class FirstHourLogins : public FirstHour {};

TEST_P(FirstHourLogins, EveryGuidedBattleLeftAndTheGameStartedAgainTwice) {
  startAndCreateTheRole();
  std::set<int> left;
  std::vector<int> shownAfterwards;
  stray_ = [&] {
    const NewbieLayer* layer = guideStep();
    if (!layer || !battle() || layer->getRow()->getMask() != 0 || !left.insert(layer->getRow()->getId()).second)
      return false;
    for (int time = 0; time < 2; ++time) {
      waitForAnswers();
      quit();
      enterAs(kNewcomer);
      const NewbieLayer* town = waitUntil([this] { return guideStep() != nullptr; }, 5) ? guideStep() : nullptr;
      shownAfterwards.push_back(town ? town->getRow()->getId() : 0);
    }
    return true;
  };
  ASSERT_TRUE(playThroughTheGuides(3600));
  EXPECT_EQ(left, (std::set<int>{10304, 10604, 11104, 11303, 11404, 11604}));
  // In the town: the level's own guide, or for one that starts on the map the step that points there.
  EXPECT_EQ(shownAfterwards,
            (std::vector<int>{10301, 10301, 10601, 10601, 10601, 10601, 11101, 11101, 11601, 11601, 10601, 10601}));
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(DesignHeights, FirstHour,
                         testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}, engine::Size{1024, 768}),
                         [](const testing::TestParamInfo<engine::Size>& size) {
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

INSTANTIATE_TEST_SUITE_P(DesignSize, FirstHourLogins, testing::Values(engine::Size{1136, 640}),
                         [](const testing::TestParamInfo<engine::Size>&) { return std::string("1136x640"); });

}  // namespace
}  // namespace velmora
