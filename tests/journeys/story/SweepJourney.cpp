// The veteran sweeps, buys entries, ends a chapter and enters an activity dungeon, all by touches.
#include <gtest/gtest.h>

#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/story/activity/ActivityStoryDifficultyCell.h"
#include "Classes/view/story/chapter/ChapterCompleteTips.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr uint32_t kMeadowRoad = 101;
constexpr uint32_t kFirstBoss = 106;
constexpr uint32_t kSecondChapter = 2;

// The helpers assert with ASSERT_, which returns from the helper alone. A test that must stop when
// a fight fails therefore wraps the call in ASSERT_NO_FATAL_FAILURE.
class SweepJourney : public testing::Test, protected test::Journey {
 protected:
  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  // Does nothing unless a dialogue is on screen, so it can be called on every poll of a wait
  // without touching the map or the battle by mistake.
  void tapDialogue() {
    const auto dialogues = findEvery<DialogueLayer>();
    if (dialogues.empty() || !isShown(dialogues.front())) return;
    const Size window = engine::director().getWinSize();
    Stage::tap(Vec2{window.width / 2, window.height / 2});
  }

  void readDialogues() {
    // Ends after a run of quiet rounds, so that a dialogue following another is read too. One seen
    // sets quiet to 0 and the loop's step makes it 1, so rounds 1, 2 and 3 must pass without one;
    // if none shows at all, it takes four rounds.
    for (int quiet = 0; quiet < 4; ++quiet) {
      const auto dialogues = findEvery<DialogueLayer>();
      if (!dialogues.empty() && isShown(dialogues.front())) quiet = 0;
      tapDialogue();
      settle();
    }
  }

  /// Pages back to the level's chapter, and opens its panel.
  void openLevel(uint32_t level, Where where = Where::current()) {
    const std::string id = "level_" + std::to_string(level);
    // Pages to the left alone, at most five times, and stops early when the level shows or the
    // left arrow is gone. A level of a later chapter is not reached this way and fails the wait
    // below.
    for (int page = 0; page < 5 && !shows(id) && shows("btn_arrow_l"); ++page) {
      tap("btn_arrow_l", where);
      waitForAnswers(where);
      // A chapter paged to may open with a dialogue, which would take the next tap meant for the
      // arrow or the level.
      readDialogues();
    }
    ASSERT_TRUE(waitFor(id, 10, where));
    tap(id + "/btn_level", where);
    ASSERT_TRUE(waitForPanel(PanelType::Level, 10, where));
    // The panel can ask the server for its chapter, so the answers are awaited before a test reads
    // the entries or taps a button.
    waitForAnswers(where);
    settle();
  }

  int entriesLeft() {
    const std::string shown = text("text_last_count");
    // The label reads as left/total, and the part before the slash counts: "3/5" becomes "03" and
    // gives 3. The leading "0" makes an empty label 0, where stoi would throw. Without a slash
    // find returns npos and the whole text is taken.
    return std::stoi("0" + shown.substr(0, shown.find('/')));
  }

  /// Fights the level panel's level, and comes back out of a won battle.
  void fightAndWin(Where where = Where::current()) {
    tap("btn_fight", where);
    // The wait taps dialogues away as it polls, because the battle does not start running behind
    // one. The instance is tested before isRunning, as there may be none yet.
    ASSERT_TRUE(waitUntil(
        [this] {
          tapDialogue();
          return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning();
        },
        30, where))
        << describe();
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    // Ends on a victory panel on top. A lost battle does not bring one, so it shows up here as a
    // timeout of 400 with the screen described.
    ASSERT_TRUE(waitUntil(
        [this] {
          tapDialogue();
          return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr;
        },
        400, where))
        << describe();
    ASSERT_TRUE(waitFor("btnQuit", 5, where));
    wait(3);
    tap("btnQuit", where);
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 10, where));
  }
};

TEST_F(SweepJourney, AThreeStarLevelIsSweptUntilItsEntriesRunOutAndThenBought) {
  server().createRole(kVeteran);
  enterAs();
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  openLevel(kMeadowRoad);
  const int daily = entriesLeft();
  // More than one entry is needed: the sweep of all must differ from a sweep of one, and the
  // single sweep at the end must leave daily - 1 above zero.
  ASSERT_GT(daily, 1);
  shot("story/level_three_stars");

  // All the day's entries at once: a round of loot for each, then nothing is left.
  tap("btn_sweep_n");
  ASSERT_TRUE(waitForPanel(PanelType::StoryHosting));
  waitForAnswers();
  // The rounds of loot appear over time, so the wait grows with their number: for 6 entries it is
  // 0.5 * 6 + 5 = 8.
  wait(0.5f * static_cast<float>(daily) + 5);
  shot("story/sweep_rounds");
  ASSERT_TRUE(waitFor("btn_close"));
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::StoryHosting); }, 5));
  waitForAnswers();
  // The label and the model are checked apart: nothing left on the panel, and as many passes
  // counted for the level as there were entries at the start.
  EXPECT_EQ(entriesLeft(), 0);
  EXPECT_EQ(story().getLevelVO(kMeadowRoad)->getPassedTimes(), static_cast<uint32_t>(daily));
  EXPECT_TRUE(shows("btn_add"));
  shot("story/sweep_spent");

  // A sweep now offers more entries for diamonds; bought, they can be swept again.
  const uint32_t money = server().balance(kVeteran, PropertyTypeEnum::Money);
  // The same button that sweeps asks about buying when no entry is left, so the balance had to be
  // noted before this tap.
  tap("btn_sweep_1");
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  shot("story/buy_entries");
  tap("btn_positive");
  waitForAnswers();
  settle();
  EXPECT_LT(server().balance(kVeteran, PropertyTypeEnum::Money), money);
  // One purchase brings back the whole day's count, not a single entry; the sweep of one below
  // then leaves daily - 1.
  EXPECT_EQ(entriesLeft(), daily);
  tap("btn_sweep_1");
  ASSERT_TRUE(waitForPanel(PanelType::StoryHosting));
  waitForAnswers();
  wait(3);
  EXPECT_EQ(entriesLeft(), daily - 1);
}

TEST_F(SweepJourney, WinningAChaptersLastLevelEndsItAndOpensTheNext) {
  server().createRole(kVeteran);
  // The first chapter with all but its boss won.
  constexpr uint32_t last = kFirstBoss;
  // The saved role is changed before the login, so that the client receives this state from the
  // start. Without the boss's grade and the completed chapters, level 106 is still to be won and
  // the second chapter stays shut.
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    auto& story = *saved.mutable_story();
    story.clear_completed_chapters();
    story.mutable_grades()->erase(kFirstBoss);
  });
  enterAs();
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  // Level ids are the chapter times 100 plus the place in it, so this is 2 * 100 + 1 = 201, the
  // level looked for at the end.
  EXPECT_FALSE(story().hasOpened(kSecondChapter * 100 + 1));
  openLevel(last);
  ASSERT_NO_FATAL_FAILURE(fightAndWin());
  ASSERT_TRUE(waitForScene(SceneType::Story));

  // The chapter's end is celebrated, and the next chapter is one arrow away.
  ASSERT_TRUE(waitUntil(
      [this] {
        // Dialogues after the victory can come before the celebration, so the wait taps them away
        // while it looks for it.
        tapDialogue();
        return !findEvery<ChapterCompleteTips>().empty();
      },
      20))
      << describe();
  settle();
  shot("story/chapter_complete");
  wait(3);
  EXPECT_FALSE(findEvery<ChapterCompleteTips>().empty()) << "it stays until touched";
  // The corner is enough: a touch anywhere near the edge closes the celebration, which the wait of
  // 3 has shown not to leave by itself.
  Stage::tap(Vec2{20, 20});
  ASSERT_TRUE(waitUntil([this] { return findEvery<ChapterCompleteTips>().empty(); }, 5));
  readDialogues();
  EXPECT_TRUE(rules::contains(server().player(kVeteran).story().completed_chapters(), 1u));
  ASSERT_TRUE(waitFor("btn_arrow_r"));
  tap("btn_arrow_r");
  waitForAnswers();
  readDialogues();
  // Read a second time after a pause, for a dialogue that begins later than the quiet rounds of
  // the first reading last.
  wait(2);
  readDialogues();
  EXPECT_EQ(story().getChapterID(), kSecondChapter);
  EXPECT_TRUE(waitFor("level_201"));
  shot("story/next_chapter");
}

TEST_F(SweepJourney, AnActivityDungeonIsEnteredThroughItsDifficulty) {
  server().createRole(kVeteran);
  enterAs();
  tap("btn_entrust");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
  waitForAnswers();
  settle();
  shot("story/activities");

  ActivityStoryCell* dungeon = nullptr;
  for (ActivityStoryCell* cell : findEvery<ActivityStoryCell>()) {
    if (!dungeon && text("text_can_get", cell) == "Gold") dungeon = cell;  // the piglets' dungeon
  }
  // A null here means that no card offers Gold; it stops the test before the null is tapped.
  ASSERT_TRUE(dungeon);
  tap(dungeon);
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStoryDifficulty)) << describe();
  settle();
  shot("story/activity_difficulty");

  const auto difficulties = findEvery<ActivityStoryDifficultyCell>();
  ASSERT_FALSE(difficulties.empty());
  tap(difficulties.front());
  ASSERT_TRUE(waitForPanel(PanelType::Level)) << describe();
  waitForAnswers();
  settle();
  shot("story/activity_level");
  // Read while the level panel is open, before the fight changes the screen, and checked at the
  // end: the activity's level must have set a section other than 0.
  const uint32_t zone = static_cast<uint32_t>(activities().getSectionID());
  ASSERT_NO_FATAL_FAILURE(fightAndWin());
  waitForAnswers();
  EXPECT_GT(server().requests<msg::battle::MessageBattleResultRequest>().size(), 0u);
  EXPECT_NE(zone, 0u);
}

TEST_F(SweepJourney, ASweepWhoseAnswerIsLostWithTheConnectionLetsThePlayerGoOn) {
  server().createRole(kVeteran);
  enterAs();
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  openLevel(kMeadowRoad);
  // Holds back the answer to the sweep for 5, so that the cut half a second after the tap falls
  // while the popup still waits.
  server().delayNext(eMessageLevel_Hosting_C, 5);
  tap("btn_sweep_1");
  ASSERT_TRUE(waitForPanel(PanelType::StoryHosting));
  wait(0.5f);
  // Counted before the cut. A higher count afterwards means that the client has reconnected and
  // entered the game again, which is what the wait looks for.
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  wait(3);
  settle();
  EXPECT_FALSE(isOpen(PanelType::StoryHosting)) << "no sweep popup is left waiting for an answer that will not come";
  // The entry button must work again after the lost answer, and this time the sweep runs through
  // to its close button.
  tap("btn_sweep_1");
  ASSERT_TRUE(waitForPanel(PanelType::StoryHosting));
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_close", 15)) << describe();
  tap("btn_close");
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::StoryHosting); }, 5));
}

TEST_F(SweepJourney, TheAdventuresWhoseListIsLostWithTheConnectionShowOnceItIsBack) {
  server().createRole(kVeteran);
  enterAs();
  server().delayNext(eMessageActivity_GetActivityList_C, 5);
  tap("btn_entrust");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
  wait(0.5f);
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  settle();
  // The panel has to survive the reconnection and fill itself; opening it anew would hide a list
  // that was not asked for again.
  ASSERT_TRUE(isOpen(PanelType::ActivityStory));
  EXPECT_FALSE(findEvery<ActivityStoryCell>().empty()) << "the cards show: " << describe();
  tap("btn_back");
  settle();
  EXPECT_FALSE(isOpen(PanelType::ActivityStory));
  tap("btn_entrust");
  EXPECT_TRUE(waitForPanel(PanelType::ActivityStory));
}

TEST_F(SweepJourney, ALevelWhoseChapterIsLostWithTheConnectionShowsOnceItIsBack) {
  server().createRole(kVeteran);
  enterAs();
  server().delayNext(eMessageLevel_Chapter_C, 5);
  // Opened directly with the level's id, not from the map, so the chapter's data is not yet there
  // and the panel has to ask for it.
  open(PanelType::Level, static_cast<int>(kMeadowRoad));
  wait(0.5f);
  ASSERT_TRUE(isOpen(PanelType::Level));
  const int asked = server().countRequests(eMessageLevel_Chapter_C);
  ASSERT_GT(asked, 0) << "the level waits for its chapter";
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::Level));
  // The fight button stands for the level's content having arrived, which is more than the frame
  // being open.
  EXPECT_TRUE(waitFor("btn_fight")) << describe();
  tap("btn_back");
  settle();
  EXPECT_FALSE(isOpen(PanelType::Level));
}

}  // namespace
}  // namespace velmora
