// The first chapter played by touches: its opening, a won level and a star box, against the stand-in server.
#include <gtest/gtest.h>

#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/model/rules/StoryRules.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "Classes/view/story/chapter/ChapterIntro.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "engine/core/Services.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr const char* kPlayer = "ann";
constexpr uint32_t kFirstLevel = 101;
constexpr uint32_t kSecondLevel = 102;
constexpr uint32_t kFirstChapter = 1;

class StoryJourney : public testing::Test, protected test::Journey {
 protected:
  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  bool dialogueShows() {
    const auto dialogues = findEvery<DialogueLayer>();
    return !dialogues.empty() && isShown(dialogues.front());
  }

  void readDialogues() {
    for (float quiet = 0; quiet < 2; quiet += 0.5f) {
      if (dialogueShows()) {
        Stage::tap(windowCentre());
        quiet = 0;
      }
      settle();
    }
  }

  Vec2 windowCentre() const {
    const Size window = engine::director().getWinSize();
    return {window.width / 2, window.height / 2};
  }

  /// Fights the open level panel's level at the quickest pace, and comes back out of its result.
  void fightAndWin(Where where = Where::current()) {
    tap("btn_fight", where);
    ASSERT_TRUE(waitUntil(
        [this] {
          readDialoguesNow();  // the level's own opens the battle
          return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning();
        },
        30, where))
        << describe() << "; entries asked " << server().countRequests(eMessageBattle_IntoLevels_C);
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitUntil(
        [this] {
          readDialoguesNow();
          return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr;
        },
        400, where));
    ASSERT_TRUE(waitFor("btnQuit", 5, where));
    wait(3);
    if (isOpen(PanelType::AccountUpgrade)) {
      shot("story/first_level_up");
      Stage::tap(Vec2{20, 20});  // beside it, which closes it
      ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::AccountUpgrade); }, 5, where));
    }
    shot("story/first_victory");
    tap("btnQuit", where);
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 10, where));
  }

  void readDialoguesNow() {
    if (dialogueShows()) Stage::tap(windowCentre());
  }

  void openStory(Where where = Where::current()) {
    tap("btn_explore", where);
    ASSERT_TRUE(waitForScene(SceneType::Story, 10, where));
  }
};

TEST_F(StoryJourney, TheFirstChapterOpensIsWonAndItsStarBoxStaysClaimed) {
  server().createRole(kPlayer, "Ann");
  enterAs(kPlayer);
  openStory();

  // The chapter's intro, then its dialogue, then the map with only the first level open.
  ASSERT_TRUE(waitUntil([this] { return !findEvery<ChapterIntro>().empty(); }, 5)) << "the intro";
  wait(0.5f);  // once its title has zoomed in
  shot("story/chapter_intro");
  ASSERT_TRUE(waitUntil([this] { return dialogueShows(); }, 15)) << "the chapter's dialogue";
  shot("story/chapter_dialogue");
  readDialogues();
  ASSERT_TRUE(waitFor("level_101"));
  EXPECT_TRUE(story().hasOpened(kFirstLevel));
  EXPECT_FALSE(story().hasOpened(kSecondLevel));
  shot("story/chapter_map");

  tap("level_101/btn_level");
  ASSERT_TRUE(waitForPanel(PanelType::Level));
  settle();
  ASSERT_NO_FATAL_FAILURE(fightAndWin());
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  waitForAnswers();
  wait(1);

  // The level shows its grade in stars, and the second level has opened.
  const uint32_t grade = server().player(kPlayer).story().grades().at(kFirstLevel);
  ASSERT_GT(grade, 0u);
  const LevelVO* won = story().getLevelVO(kFirstLevel);
  ASSERT_TRUE(won);
  EXPECT_EQ(won->getGrade(), grade);
  for (uint32_t star = 1; star <= 3; ++star) {
    EXPECT_EQ(shows("level_101/star_" + std::to_string(star)), star <= grade) << star;
  }
  EXPECT_TRUE(story().hasOpened(kSecondLevel));
  EXPECT_TRUE(shows("level_102"));
  shot("story/second_level_open");

  // Three stars fill the first box.
  ASSERT_EQ(grade, 3u) << "the first level is won outright";
  tap("btn_star_1");
  ASSERT_TRUE(waitForPanel(PanelType::ChapterReward));
  settle();
  shot("story/star_box");
  tap("btn_receive");
  waitForAnswers();
  if (waitFor("btn_ok", 3)) tap("btn_ok");
  waitForAnswers();
  EXPECT_TRUE(rules::isStarBoxDrawn(server().player(kPlayer).story().star_boxes().at(kFirstChapter), 0));
  quit();

  // After a new login the box is still drawn, and cannot be drawn again.
  enterAs(kPlayer);
  openStory();
  readDialogues();
  ASSERT_TRUE(waitFor("btn_star_1"));
  tap("btn_star_1");
  ASSERT_TRUE(waitForPanel(PanelType::ChapterReward));
  EXPECT_FALSE(find<lumo::Widget>("btn_receive")->isEnabled());
  shot("story/star_box_claimed");
}

// The box of twelve stars holds Fern, whom the player has not met: she joins, and the reveal says nothing of
// fragments, though the notice of the new hero has added her by the time the reveal shows.
TEST_F(StoryJourney, TheBoxOfTwelveStarsSaysThatANewHeroJoins) {
  constexpr uint32_t kFern = 20001;
  server().createRole(kPlayer, "Ann");
  server().edit(kPlayer, [](test::SavedPlayer& saved) {
    auto& grades = *saved.mutable_story()->mutable_grades();
    for (const uint32_t level : {101u, 102u, 103u, 104u}) grades[level] = 3;
    (*saved.mutable_story()->mutable_star_boxes())[kFirstChapter] = 1;  // the first box is drawn
  });
  enterAs(kPlayer);
  ASSERT_EQ(heroes().findHeroByID(kFern), nullptr);
  openStory();
  ASSERT_TRUE(waitUntil([this] { return !findEvery<ChapterIntro>().empty(); }, 5)) << "the intro";
  ASSERT_TRUE(waitUntil([this] { return findEvery<ChapterIntro>().empty(); }, 15)) << "the intro ends";
  readDialogues();
  ASSERT_TRUE(waitFor("btn_star_2"));
  tap("btn_star_2");
  ASSERT_TRUE(waitForPanel(PanelType::ChapterReward));
  settle();
  tap("btn_receive");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<GachaShowHero>().empty(); }, 5));
  wait(1);
  shot("story/twelve_star_box");
  GachaShowHero* reveal = findEvery<GachaShowHero>().front();
  EXPECT_EQ(text("label_name", reveal), "Fern");
  EXPECT_FALSE(shows("has_hero_tips")) << text("has_hero_tips");
  EXPECT_NE(heroes().findHeroByID(kFern), nullptr) << "she is in the company";
}

// A stage's popup closes by the close button on its frame, as every popup does, and leaves the map as it was.
TEST_F(StoryJourney, AStagePopupClosesByTheButtonOnItsFrame) {
  server().createRole(kPlayer, "Ann");
  enterAs(kPlayer);
  openStory();
  ASSERT_TRUE(waitUntil([this] { return dialogueShows(); }, 15));
  readDialogues();
  tap("level_101/btn_level");
  ASSERT_TRUE(waitForPanel(PanelType::Level));
  settle();
  shot("story/stage_popup");

  const ViewPanel* popup = views().getPanel(PanelType::Level);
  const engine::Node* frame = find("level_bg", popup);
  const engine::Node* close = find("btn_back", popup);
  ASSERT_TRUE(frame && close);
  const Vec2 corner = frame->convertToWorldSpace({frame->getContentSize().width, frame->getContentSize().height});
  EXPECT_LT(centreOf(*close).distance(corner), 40) << "on the frame's top right corner";
  tap(close);
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::Level); }, 3));
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Story);
}

// A bonus level's badge, tapped, says what its bonus is and hides again by itself; held, it says so until let go.
TEST_F(StoryJourney, ABonusBadgeTappedTellsItsBonus) {
  enterAs();
  openStory();
  readDialogues();
  settle();
  // The noon window marks a won level of a chapter, which may lie before the latest.
  const auto shownBadge = [this]() -> lumo::Widget* {
    for (lumo::Widget* each : findAll("btn_buff")) {
      if (isShown(each)) return each;
    }
    return nullptr;
  };
  for (int page = 0; page < 3 && !shownBadge() && shows("btn_arrow_l"); ++page) {
    tap("btn_arrow_l");
    waitForAnswers();
    readDialogues();
    settle();
  }
  const lumo::Widget* badge = shownBadge();
  ASSERT_TRUE(badge) << describe();
  // Its level's icon lies over its left part: the badge takes the touches of the part that shows.
  std::string zone;
  for (const engine::Node* node = badge; node && zone.empty(); node = node->getParent()) {
    const auto* widget = dynamic_cast<const lumo::Widget*>(node);
    if (widget && widget->getId().starts_with("buff_level_")) zone = widget->getId().substr(11);
  }
  const lumo::Widget* level = find("level_" + zone + "/btn_level");
  ASSERT_TRUE(level) << zone;
  const Rect face = worldBox(*badge);
  const float bare = std::max(worldBox(*level).getMaxX(), face.getMinX());
  ASSERT_LT(bare, face.getMaxX() - 8) << "part of the badge shows beside its level";
  const Vec2 shown{(bare + face.getMaxX()) / 2, face.getMidY()};
  EXPECT_FALSE(shows("box_buff"));
  Stage::tap(shown);
  ASSERT_TRUE(shows("box_buff")) << describe();
  EXPECT_FALSE(isOpen(PanelType::Level)) << "the badge is not its level";
  EXPECT_FALSE(text("buff_desc").empty());
  shot("story/bonus_badge");
  wait(5);
  EXPECT_FALSE(shows("box_buff")) << "it hides by itself";

  Stage::hold(shown, 0.5f);
  EXPECT_FALSE(shows("box_buff")) << "let go, the held badge hides it";
}

TEST_F(StoryJourney, AChapterListThatTheConnectionTakesIsAskedForAgain) {
  server().createRole(kPlayer, "Ann");
  enterAs(kPlayer);
  server().delayNext(eMessageLevel_ChapterList_C, 20);
  openStory();
  wait(0.2f);
  const int asked = server().countRequests(eMessageLevel_ChapterList_C);
  ASSERT_GT(asked, 0);
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageLevel_ChapterList_C) > asked; }, 5))
      << "asked again once the role is back";
  waitForAnswers();
  EXPECT_EQ(server().countRequests(eMessageLevel_ChapterList_C), asked + 1) << "once";
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Story);
  EXPECT_TRUE(waitUntil([this] { return !findEvery<ChapterIntro>().empty(); }, 5)) << "the chapter opens";

  // With the list in hand, each return brings it afresh, once.
  const int answered = server().countRequests(eMessageLevel_ChapterList_C);
  ASSERT_TRUE(dropAndReturn()) << describe();
  settle();
  EXPECT_EQ(server().countRequests(eMessageLevel_ChapterList_C), answered + 1);
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Story);
}

}  // namespace
}  // namespace velmora
