// A new account's first hour, played by touches only: from a clean install through the opening battle, the role's
// name and the newcomer guides to the end of the first chapter. The server grants nothing on the way.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "lumo/widget/Button.h"
#include "tests/journeys/firsthour/GuidedPlay.h"

namespace velmora {
namespace {

/// The sizes that the first hour is played at by their names, besides the launch size: the narrow window of the
/// design's height and the window narrower than the design, where it shows smaller with room above and below. The
/// design's own sizes are the suite's launch sizes, 1136x640 and 1024x768, so they are played as the launch size.
constexpr engine::Size kSizesPlayed[] = {{960, 640}, {800, 600}};

/// Played at the size that the suite is launched at (a size of none), which each round of the suite and of the
/// pictures sets in turn, and in the narrow windows by their names.
class FirstHour : public GuidedPlay, public testing::WithParamInterface<engine::Size> {
 protected:
  FirstHour() : GuidedPlay(GetParam().width > 0 ? GetParam() : test::Stage::defaultSize()) {}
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
  EXPECT_EQ(holesBeside_, std::set<std::string>()) << "a step points at the widget that it names, at any shape";
  EXPECT_EQ(celebratedAgain_, std::set<int>()) << "a level is celebrated once";
  EXPECT_EQ(textOver_, std::vector<std::string>()) << "what a step shows stays in sight";
  EXPECT_EQ(textsCovered_, std::set<std::string>())
      << "a step's arrow covers no text of the screen, and its text box one only where every place would";
  EXPECT_EQ(ringsAndArrowsThatHadRoom(), std::set<std::string>())
      << "a step's ring and arrow lie whole in the window, clear of the words of what they point at, and its ring "
         "clear of the words beside";
  // The guides of the features that the next levels open come after the farewell, and hold the touches while they
  // run as the guides before it did: the farewell does not say that the guides are over.
  const std::string& farewell = wordsOfRow_[guide::kFarewell];
  EXPECT_FALSE(farewell.empty());
  EXPECT_EQ(farewell.find("rest of the road is yours"), std::string::npos) << farewell;
}

// A player who claims the first star box on the map after the first win, before the heroes guide: its fragments make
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
// it: the second chapter's map shows, whose boxes are empty. The guides that need the first box's fragments are
// skipped.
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
// The evolve guide's popup left by quitting on its OK, once the hero has evolved, after a road of the player's own
// past the first chest and two more battles: started again, the player is not led back to evolve with what he no
// longer has; the guide is done, the skills guide comes in its place, and the road goes on.
TEST_P(FirstHour, TheEvolvedPopupLeftByQuittingAndTheGameStartedAgain) {
  startAndCreateTheRole();
  bool claimed = false;
  stray_ = [&] {
    if (!guideDone(guide::kFirstLevel) || guideDone(guide::kEvolve) || !freeOnTheMap()) return false;
    if (!claimed && shows("btn_star_1")) {
      tap("btn_star_1");
      if (!waitForPanel(PanelType::ChapterReward)) return false;
      tap("btn_receive");
      waitForAnswers();
      claimed = true;
      return true;
    }
    for (const uint32_t level : {102u, 103u}) {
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
  ASSERT_TRUE(playThroughTheGuides(3600, [&] {
    const NewbieLayer* layer = guideStep();
    return layer && layer->getRow()->getId() == 10405;
  }));
  EXPECT_TRUE(claimed);
  shot("firsthour/evolved");
  EXPECT_FALSE(guideDone(guide::kEvolve)) << "its save point is the OK";
  startAgain();
  shot("firsthour/evolved_started_again");
  EXPECT_TRUE(guideDone(guide::kEvolve));

  // The town points at the heroes for the skills guide, which starts in their list; nothing leads to the evolving.
  // The level-up that the guide after it waits for came with the battles won before: it shows again for that guide.
  stray_ = nullptr;
  rowsSeen_.clear();
  ASSERT_TRUE(playThroughTheGuides(600, [&] { return isGuideRunning(guide::kSkill, 2); }));
  shot("firsthour/skills_after_the_restart");
  ASSERT_TRUE(playThroughTheGuides(3600));
  // The town's "Tap Heroes" and the list's "Tap your hero" serve the skills guide too.
  for (const int row : {10403, 10404, 10405}) EXPECT_FALSE(rowsSeen_.contains(row)) << row;
  for (const int guide : {10401, 10501, 10701, 10801, 11201, 11801, 11901, 12001})
    EXPECT_TRUE(guideDone(guide)) << guide;
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
  EXPECT_EQ(ringsAndArrowsThatHadRoom(), std::set<std::string>()) << "also after the restart";
}

/// What the guides do at a login does not depend on the window: played at one size.
class FirstHourLogins : public FirstHour {};

// A player who wins the next two battles on the map before the guides lead there rises a level before the guide that
// tells of it is due, and sees the level-up panel alone. He starts the game again; when that guide is due, the panel
// shows again for it, with the same numbers.
TEST_P(FirstHourLogins, TheLevelUpThatCameBeforeItsGuide) {
  startAndCreateTheRole();
  uint32_t levelBefore = 0;
  bool startedAgain = false;
  stray_ = [&] {
    if (!guideDone(guide::kFirstLevel) || guideDone(guide::kEvolve) || !freeOnTheMap()) return false;
    for (const uint32_t level : {102u, 103u}) {
      if (server().player(kNewcomer).story().grades().contains(level)) continue;
      const std::string button = "level_" + std::to_string(level) + "/btn_level";
      if (!shows(button)) return false;
      tap(button);
      if (!waitForPanel(PanelType::Level)) return false;
      wait(0.5f);
      tap("btn_fight");
      return true;
    }
    if (levelBefore == 0) levelBefore = player().getLv();
    if (std::exchange(startedAgain, true)) return false;
    waitForAnswers();
    startAgain();
    return true;
  };
  ASSERT_TRUE(playThroughTheGuides(3600));
  const NewbieCfg* levelUp = cfgRow<NewbieCfg>(guide::kLevelUp);
  ASSERT_TRUE(levelUp);
  EXPECT_GE(levelBefore, static_cast<uint32_t>(levelUp->getTrigger_type().back().back())) << "risen before the guide";
  EXPECT_GE(levelUps_, 1) << "the level-up panel showed alone";
  EXPECT_TRUE(rowsSeen_.contains(guide::kLevelUp));
  // Shown again for its guide, a level's panel tells the strength that the level found, not what is left of it now.
  ASSERT_FALSE(strengthBeforeLevel_.empty());
  for (const auto& [level, read] : strengthBeforeLevel_)
    EXPECT_EQ(read.size(), 1u) << level << ": " << testing::PrintToString(read);
  EXPECT_EQ(celebratedAgain_, std::set<int>()) << "a level is celebrated once";
  for (const int guide : {10601, 10701, 10801, 11301, 11201, 12001}) EXPECT_TRUE(guideDone(guide)) << guide;
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
}

// A player who wins each level on the map before the guide that leads to it begins, while that guide waits for its
// screen: Goblin Camp while its guide waits for the town, and so on. No step points at a level already won, which
// would hold the level that glows as next from his touch and lead him to replay the won one; the road goes on.
TEST_P(FirstHourLogins, EachLevelWonBeforeItsGuideBegins) {
  startAndCreateTheRole();
  const auto won = [this](uint32_t level) {
    const auto player = server().player(kNewcomer);  // a copy: the grades live as long as it does
    const auto& grades = player.story().grades();
    return grades.contains(level) && grades.at(level) > 0;
  };
  const auto levelOf = [](const engine::Node* node) -> uint32_t {
    for (; node; node = node->getParent()) {
      const auto* widget = dynamic_cast<const lumo::Widget*>(node);
      if (widget && widget->getId().starts_with("level_")) return std::stoul(widget->getId().substr(6));
    }
    return 0;
  };
  std::set<uint32_t> wonAhead;
  std::set<std::string> pointedAtWon;
  stray_ = [&] {
    if (const NewbieLayer* layer = guideStep(); layer && layer->getRow()->getMask() != 0) {
      if (const uint32_t level = levelOf(layer->getFocusNode()); level != 0 && won(level))
        pointedAtWon.insert(std::to_string(layer->getRow()->getId()) + " at " + std::to_string(level));
    }
    // The guide that is to come leads into a level of this map that its completion names.
    const int next = NewbieMgr::getInstance()->getNextNewbieId();
    const NewbieCfg* row = next > 0 ? cfgRow<NewbieCfg>(next) : nullptr;
    if (!row || !freeOnTheMap()) return false;
    for (const auto& condition : row->getComplete_cond()) {
      if (condition.size() < 2 || condition.front() != 2) continue;
      const auto level = static_cast<uint32_t>(condition[1]);
      const std::string button = "level_" + std::to_string(level) + "/btn_level";
      if (won(level) || !shows(button) || !find<lumo::Button>(button)->isEnabled()) continue;
      wonAhead.insert(level);
      tap(button);
      if (!waitForPanel(PanelType::Level)) return false;
      wait(0.5f);
      tap("btn_fight");
      return true;
    }
    return false;
  };
  ASSERT_TRUE(playThroughTheGuides(3600));
  std::printf("won before their guides began: %s\n", testing::PrintToString(wonAhead).c_str());
  EXPECT_TRUE(wonAhead.contains(104)) << "Goblin Camp, won while its guide waited for the town";
  EXPECT_EQ(pointedAtWon, std::set<std::string>());
  for (const int guide : {11101, 11201, 11601, 11401, 12001}) EXPECT_TRUE(guideDone(guide)) << guide;
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
}

TEST_P(FirstHourLogins, EveryGuidedBattleLeftAndTheGameStartedAgainTwice) {
  startAndCreateTheRole();
  stray_ = [&] {
    const NewbieLayer* layer = guideStep();
    return layer && battle() && layer->getRow()->getMask() == 0 && quitThere(layer->getRow()->getId(), 2);
  };
  ASSERT_TRUE(playThroughTheGuides(3600));
  EXPECT_EQ(quitAt_, (std::set<int>{10304, 10604, 11104, 11303, 11404, 11604}));
  // In the town: the level's own guide, or for one that starts on the map the step that points there.
  EXPECT_EQ(shownAfterwards_,
            (std::vector<int>{10301, 10301, 10601, 10601, 10601, 10601, 11101, 11101, 11601, 11601, 10601, 10601}));
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
  EXPECT_EQ(ringsAndArrowsThatHadRoom(), std::set<std::string>()) << "also after each restart";
}

// A player who quits once on every popup that a guide's step shows over, and starts again: each guide goes on, or
// is done when what it leads to is, and none holds the player or leads him to do again what is done.
TEST_P(FirstHourLogins, EveryPopupOfEveryGuideLeftOnceAndTheGameStartedAgain) {
  startAndCreateTheRole();
  stray_ = [&] { return popupUnderTheStep() && quitThere(guideStep()->getRow()->getId(), 1); };
  ASSERT_TRUE(playThroughTheGuides(3600));
  std::printf("quit on the popups of the steps %s; the town showed %s afterwards\n",
              testing::PrintToString(quitAt_).c_str(), testing::PrintToString(shownAfterwards_).c_str());
  // The draw and its hero, the team, the levels' panels, the heroes' list and page and the evolve popup, the
  // quests, the star box, Lyra composed and put in the team, Aren's page for his star, the dressing and the forge:
  // the star box's claim left, its guide goes on to the claim, and the guides of its fragments follow.
  EXPECT_EQ(quitAt_, (std::set<int>{10103, 10104, 10105, 10202, 10203, 10204, 10303, 10402, 10403,
                                    10404, 10405, 10501, 10603, 10802, 10902, 10903, 11002, 11003,
                                    11004, 11103, 11202, 11302, 11403, 11502, 11603, 11802, 11902}));
  for (const int guide : {10101, 10201, 10301, 10401, 10501, 10601, 10701, 10801, 11301, 11101, 11201,
                          10901, 11001, 11501, 11601, 12101, 11401, 12201, 11701, 11801, 11901, 12001})
    EXPECT_TRUE(guideDone(guide)) << guide;
  EXPECT_EQ(guidesThatGaveWay(), std::vector<std::string>());
  EXPECT_EQ(ringsAndArrowsThatHadRoom(), std::set<std::string>()) << "also after each restart";
}

// A player who leaves the first two guided battles at their first round, by closing the game, and starts again:
// neither pays, counts or costs anything, and each guide leads into its battle again.
TEST_P(FirstHourLogins, AGuidedBattleLeftAtItsFirstRoundPaysNothing) {
  startAndCreateTheRole();
  struct Ledger {
    uint32_t gold, exp, stamina, grade;
    bool operator==(const Ledger&) const = default;
  };
  const auto ledger = [this](uint32_t level) {
    const test::SavedPlayer saved = server().player(kNewcomer);
    const auto& grades = saved.story().grades();
    return Ledger{
        server().balance(kNewcomer, PropertyTypeEnum::GameCoin), server().balance(kNewcomer, PropertyTypeEnum::Exp),
        server().balance(kNewcomer, PropertyTypeEnum::Strength), grades.contains(level) ? grades.at(level) : 0};
  };
  std::map<uint32_t, bool> unpaid;
  stray_ = [&] {
    const BattleMgr* fight = BattleMgr::getInstance();
    if (!battle() || !fight || !fight->isRunning() || fight->getRound() != 1 || !fight->getZoneCfg()) return false;
    const auto level = static_cast<uint32_t>(fight->getZoneCfg()->getZone_id());
    if ((level != 101 && level != 102) || unpaid.contains(level)) return false;
    const Ledger before = ledger(level);
    startAgain();
    waitForAnswers();
    unpaid[level] = ledger(level) == before;
    return true;
  };
  ASSERT_TRUE(playThroughTheGuides(3600, [&] { return guideDone(guide::kSecondLevel) && !battle(); }));
  EXPECT_EQ(unpaid, (std::map<uint32_t, bool>{{101, true}, {102, true}}));
  EXPECT_GT(server().player(kNewcomer).story().grades().at(101), 0u) << "won when fought";
}

/// The first hour at a wide phone's shape, whose design is wider than the pictures made for it, and at a tall tablet's,
/// which shows room above and below the design: every frame that the road draws reaches the window's edges, the
/// splashes, the login, the battles with their loading screen, results and dialogues, the story's pages and the town
/// alike. The game's stage looks at the edges of the frames (`EdgeWatch`); the road pictures the battle's loading
/// screen once.
class FirstHourAtTheEdges : public GuidedPlay, public testing::WithParamInterface<engine::Size> {
 protected:
  FirstHourAtTheEdges() : GuidedPlay(GetParam()) {
    afterEachFrame([this] {
      if (loadingPictured_) return;
      const BattleScene* battle = nullptr;
      if (const Node* scene = engine::director().getRunningScene()) {
        for (const Handle<Node>& child : scene->getChildren())
          if (!battle) battle = dynamic_cast<const BattleScene*>(child.get());
      }
      if (!battle || !battle->isLoading()) return;
      loadingPictured_ = true;
      shot("firsthour/battle_loading");
    });
  }

  bool loadingPictured_ = false;
};

TEST_P(FirstHourAtTheEdges, EveryFrameOfTheRoadReachesTheWindowsEdges) {
  startAndCreateTheRole();
  ASSERT_TRUE(playThroughTheGuides(3600));
  EXPECT_TRUE(loadingPictured_) << "the road went through no battle's loading screen";
  EXPECT_EQ(ringsAndArrowsThatHadRoom(), std::set<std::string>())
      << "at these shapes too, a step's ring and arrow lie whole in the window, clear of the words of what they point "
         "at, and its arrow clear of its own text";
}

INSTANTIATE_TEST_SUITE_P(WideAndTall, FirstHourAtTheEdges,
                         testing::Values(engine::Size{2400, 1080}, engine::Size{1536, 2048}),
                         [](const testing::TestParamInfo<engine::Size>& size) {
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

/// The same list whatever VELMORA_SIZE says, as the tests are listed once and run at each size in turn.
std::vector<engine::Size> sizesPlayed() {
  std::vector<engine::Size> sizes(std::begin(kSizesPlayed), std::end(kSizesPlayed));
  sizes.emplace_back();
  return sizes;
}

INSTANTIATE_TEST_SUITE_P(DesignHeights, FirstHour, testing::ValuesIn(sizesPlayed()),
                         [](const testing::TestParamInfo<engine::Size>& size) {
                           if (size.param.width == 0) return std::string("AtTheLaunchSize");
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

INSTANTIATE_TEST_SUITE_P(DesignSize, FirstHourLogins, testing::Values(engine::Size{1136, 640}),
                         [](const testing::TestParamInfo<engine::Size>&) { return std::string("1136x640"); });

}  // namespace
}  // namespace velmora
