// Story battles by real touches, against the stand-in server.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/BattleSetPanel.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/display/DisplayMgr.h"
#include "Classes/battle/display/hud/AvatarFrame.h"
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/view/common/Placement.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "engine/scene/ColorLayer.h"
#include "tests/support/Covers.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

// Each test logs in, reaches the field through real taps, then checks two sides: the display and
// simulation through BattleScene and BattleMgr, and what the server received through results().
// fight() returns once the battle's UI exists, which may be before the rounds begin, so tests that
// depend on moving heroes also wait for Phase::Rounds.
class BattleJourney : public testing::Test, protected test::Journey {
 protected:
  /// The last level of the first chapter: three waves, the last a boss's.
  static constexpr uint32_t kThreeWaves = 106;

  /// From the level panel's fight button to the field.
  BattleScene* fight(uint32_t zoneId = kThreeWaves) {
    open(PanelType::Level, engine::Value(static_cast<int>(zoneId)));
    waitFor("btn_fight");
    settle();
    tap("btn_fight");
    BattleScene* scene = nullptr;
    // An EXPECT, because gtest's fatal ASSERT macros only compile in functions that return void.
    // Callers therefore check the returned pointer themselves. The cast yields null while another
    // scene is running, and getUI() is tested as well because a scene that is still loading has no
    // UI yet.
    EXPECT_TRUE(waitUntil([&] {
      scene = dynamic_cast<BattleScene*>(views().getRunningScene());
      return scene && scene->getUI();
    }));
    if (!scene || !scene->getUI())
      ADD_FAILURE() << describe() << testing::PrintToString(server().requestIds()) << " mgr "
                    << BattleMgr::getInstance() << " watched "
                    << (BattleMgr::getInstance() ? BattleMgr::getInstance()->getDS()->getRoleDict().size() : 0);
    return scene;
  }

  std::vector<msg::battle::MessageBattleResultRequest> results() {
    return server().requests<msg::battle::MessageBattleResultRequest>();
  }
};

TEST_F(BattleJourney, QuittingFromThePausePanelReportsAnEscapeAndLeavesTheMenusAtNormalSpeed) {
  enterAs();
  BattleScene* scene = fight();
  ASSERT_NE(scene, nullptr);
  BattleMgr* battle = BattleMgr::getInstance();
  ASSERT_TRUE(waitUntil([&] { return battle->getPhase() == BattleSimulation::Phase::Rounds; }));
  // Speeding up first gives the last check its meaning: a time scale of 1 after leaving proves a
  // reset only if it was above 1 during the fight.
  tap("btnSpeed1");
  EXPECT_TRUE(shows("btnSpeed2"));
  EXPECT_GT(engine::director().getTimeScale(), 1);
  wait(1);

  tap("btnPause");
  ASSERT_TRUE(waitFor("btnResume"));
  // The action index serves as the simulation's clock. It is read once the pause panel is up and
  // compared twice, after two idle seconds and again after the retreat has been declined.
  const uint32_t actions = battle->getActionIndex();
  wait(2);
  EXPECT_EQ(battle->getActionIndex(), actions) << "nothing moves while paused";
  shot("battle/pause_panel");

  tap("btnQuit");
  ASSERT_TRUE(waitFor("btn_agree"));
  shot("battle/retreat");
  tap("btn_disagree");
  settle();
  EXPECT_TRUE(shows("btnResume")) << "staying goes back to the pause panel";
  EXPECT_EQ(battle->getActionIndex(), actions);

  tap("btnQuit");
  waitFor("btn_agree");
  tap("btn_agree");
  ASSERT_TRUE(waitUntil([this] { return !results().empty(); }));
  EXPECT_EQ(results().front().result(), msg::battle::eBattleResult_Escape);
  EXPECT_EQ(results().front().levelid(), kThreeWaves);
  // No hero's frame was tapped in this test, so the report has no spell orders to carry.
  EXPECT_EQ(results().front().orders_size(), 0);

  // The server's answer, or its refusal, leads out of the battle.
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<BattleScene*>(views().getRunningScene()) == nullptr; }));
  wait(1);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
  EXPECT_EQ(BattleMgr::getInstance(), nullptr);
  shot("battle/after_quit");
}

TEST_F(BattleJourney, TheHeroesFramesStayOneRowInTheMiddleOfAResizedWindow) {
  enterAs();
  BattleScene* scene = fight();
  ASSERT_NE(scene, nullptr);
  for (const Size window : {Size(960, 640), Size(3000, 200), Size(1024, 768), Size(1136, 640)}) {
    resize(window);
    step();
    // Fetched again on each pass, after step() has run a frame at the new size. The size check
    // that follows also guards front() and back() below, which are undefined on an empty vector.
    const std::vector<AvatarFrame*>& frames = scene->getUI()->getAvatarFrames();
    ASSERT_GT(frames.size(), 1u);
    const std::string at =
        std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height));
    // Compares neighbours, so three frames give the pairs 0-1 and 1-2. Passing also proves
    // left-to-right order, which the middle below relies on when it takes the first frame's left
    // edge and the last one's right edge.
    for (size_t i = 1; i < frames.size(); ++i) {
      EXPECT_LE(worldBox(*frames[i - 1]).getMaxX(), worldBox(*frames[i]).getMinX()) << "frames overlap at " << at;
    }
    // A row from x = 200 to x = 760 has its middle at 480, which is right for a visible area from
    // 0 to 960.
    const float middle = (worldBox(*frames.front()).getMinX() + worldBox(*frames.back()).getMaxX()) / 2;
    EXPECT_NEAR(middle, engine::director().getVisibleRect().getMidX(), 1) << "the row is off the middle at " << at;
  }
}

// The field's scenery, its dark and its flash, the pursuit's shade and flicker and a dialogue's dim over the fight
// all lie over whatever the window shows beyond the design: at the launch size and after the window has turned far
// tall, far wide and a little of each, with the dialogue shaking the screen and the field zoomed out.
TEST_F(BattleJourney, TheFieldItsShadesAndADialogueCoverAllThatTheWindowShows) {
  enterAs();
  BattleScene* scene = fight();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(waitUntil([] { return BattleMgr::getInstance()->getPhase() == BattleSimulation::Phase::Rounds; }));
  // The layers are switched on by hand so that all the shades are up together, without waiting for
  // the fight to bring each one about.
  scene->getDarkLayer()->setVisible(true);
  scene->getFlashLayer()->setVisible(true);
  scene->switchPursueEffect(true);
  scene->getUI()->skillPrepare(std::vector<uint32_t>{}, EnumRoleType::Hero, 0);
  constexpr uint32_t kShakingRow = 5010201;
  ASSERT_TRUE(DialogueMgr::getInstance()->showDialogue(kShakingRow, 0, nullptr, 0, false, false));
  wait(0.2f);
  // Zooming out is the hard case for a cover that shrinks with the field: at 0.8 it must be 1 /
  // 0.8 = 1.25 times the window's size, so 1250 units for a window of 1000.
  scene->scaleBattle(0.8f, 0);
  wait(0.3f);
  engine::director().pause();
  for (const Size window : {defaultSize(), Size(640, 960), Size(333, 777), Size(1301, 517), Size(800, 600)}) {
    resize(window);
    step();
    const std::string at =
        std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height));
    // An empty string means that no cover leaves a gap; otherwise the text appears in the failure.
    // The "this->" is needed because the local variable scene hides the fixture's method of that
    // name.
    EXPECT_EQ(test::bareCovers(this->scene()), "") << "at " << at;
    if (window.width == 1301) shot("battle/covered_wide");
  }
  engine::director().resume();
  DialogueMgr::getInstance()->hide();
}

TEST_F(BattleJourney, ABattlePlayedByHandIsAcceptedWithItsStarsAndExperience) {
  enterAs();
  BattleScene* scene = fight();
  ASSERT_NE(scene, nullptr);
  BattleMgr* battle = BattleMgr::getInstance();
  // On auto the battle could cast its own spells, and the orders reported at the end would not
  // prove that taps were taken.
  ASSERT_FALSE(battle->isAutoFight());
  int casts = 0;
  bool darkened = false;
  bool pursued = false;
  bool slowed = false;
  int wavesSeen = 0;
  const auto* display = dynamic_cast<const DisplayMgr*>(battle->getDisplayMgr());
  ASSERT_NE(display, nullptr);
  // The condition both plays and watches. Each pass clears a dialogue or taps at most one ready
  // hero, and records in the flags what may be gone by the next pass.
  ASSERT_TRUE(waitUntil(
      [&] {
        // A dialogue is tapped away first and the pass ends there, so no hero's frame is tapped
        // while one is showing.
        if (DialogueMgr::getInstance()->isDialogue()) {
          tap(windowPoint(0.5F, 0.5F));
          return false;
        }
        // Waves count from 0, so wave 0 is recorded as 1 and the third as 3. The comparison lets
        // each wave be pictured once.
        if (battle->getWave() + 1 > wavesSeen) {
          wavesSeen = battle->getWave() + 1;
          shot("battle/hand_wave" + std::to_string(wavesSeen));
        }
        darkened = darkened || (scene->getDarkLayer() && scene->getDarkLayer()->isVisible());
        if (!pursued && display->getCurrentType() == EnumDisplayType::PursuePrepare) {
          pursued = true;
          settle();
          shot("battle/hand_pursuit");
        }
        if (!slowed && engine::director().getTimeScale() < 0.5F) {
          slowed = true;
          shot("battle/hand_last_blow");
        }
        for (AvatarFrame* frame : findEvery<AvatarFrame>()) {
          if (frame->getStatus() != AvatarFrame::Status::Ready || battle->isDecided()) continue;
          tap(frame);
          if (++casts == 1) {
            settle();
            shot("battle/hand_spell");
          }
          // One tap a pass: the frames are collected and their status read afresh before the next,
          // since a cast may change both.
          break;
        }
        return battle->isDecided();
      },
      900));
  EXPECT_EQ(wavesSeen, 3);
  EXPECT_GT(casts, 0) << "a ready hero glows and takes a tap";
  EXPECT_TRUE(darkened) << "a spell darkens the field";
  const auto& attacks = battle->getDS()->getAttacks();
  // Whether the heroes pursue depends on the fight, so neither outcome is demanded, only
  // agreement: with no pursuit on the player's side, both flags must be false.
  const bool followedUp = std::ranges::any_of(attacks, [](const auto& attack) {
    return attack->getType() == ActionType::Pursue && attack->getAtker()->getSide() == BattleSide::Own;
  });
  EXPECT_EQ(pursued, followedUp) << "every chain of pursuits is announced before it runs";
  EXPECT_TRUE(slowed) << "the last blow slows time";

  ASSERT_TRUE(waitFor("imgWin", 10)) << "the server accepts what was played";
  const auto reported = results();
  ASSERT_EQ(reported.size(), 1U);
  EXPECT_EQ(reported.front().result(), msg::battle::eBattleResult_Win);
  EXPECT_GT(reported.front().orders_size(), 0) << "the spells cast by hand are reported";
  wait(3);
  shot("battle/hand_victory");
  EXPECT_TRUE(shows("imgStar1"));

  tap("btnQuit");
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<BattleScene*>(views().getRunningScene()) == nullptr; }));
  wait(1);
  EXPECT_EQ(BattleMgr::getInstance(), nullptr);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
}

TEST_F(BattleJourney, ACutConnectionInMidBattlePausesAndThenLeavesWithoutAResult) {
  enterAs();
  ASSERT_NE(fight(), nullptr);
  BattleMgr* battle = BattleMgr::getInstance();
  ASSERT_TRUE(waitUntil([&] { return battle->getPhase() == BattleSimulation::Phase::Rounds; }));
  wait(1);
  // Cleared before the cut, so that the empty results() below speaks only of what was sent from
  // here on.
  server().forgetRequests();

  server().drop();
  ASSERT_TRUE(waitUntil([] { return BattleSetPanel::current() != nullptr; }));
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<BattleScene*>(views().getRunningScene()) == nullptr; }, 30));
  wait(1);
  EXPECT_TRUE(results().empty());
  EXPECT_EQ(BattleMgr::getInstance(), nullptr);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
  shot("battle/after_cut");
}

TEST_F(BattleJourney, AConnectionLostWhileTheFilesLoadLeavesOnceTheyAreIn) {
  enterAs();
  // The steps of fight() are repeated here because it returns only once the UI exists, and this
  // test must cut the connection while the scene is still loading.
  open(PanelType::Level, engine::Value(static_cast<int>(kThreeWaves)));
  waitFor("btn_fight");
  settle();
  tap("btn_fight");
  BattleScene* scene = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    scene = dynamic_cast<BattleScene*>(views().getRunningScene());
    return scene && scene->isLoading();
  }));
  server().forgetRequests();
  server().drop();
  // The scene may be destroyed while the wait runs. The weak handle then tests false, where the
  // plain pointer would dangle.
  const engine::WeakHandle<BattleScene> loading(scene);
  bool built = false;
  ASSERT_TRUE(waitUntil(
      [&] {
        built = built || (loading && loading->getUI());
        return dynamic_cast<BattleScene*>(views().getRunningScene()) == nullptr;
      },
      30));
  wait(1);
  EXPECT_FALSE(built) << "the field is not built for a battle that cannot be reported";
  EXPECT_TRUE(results().empty()) << "a battle that never began reports nothing";
  EXPECT_EQ(BattleMgr::getInstance(), nullptr);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
}

TEST_F(BattleJourney, AResultWhoseAnswerIsLostWithTheConnectionLeavesTheField) {
  enterAs();
  ASSERT_NE(fight(101), nullptr);
  BattleMgr* battle = BattleMgr::getInstance();
  battle->setAutoFight(true);
  battle->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
  // Must be set before the battle ends. The answer is held back long enough for drop() to cut the
  // connection first, so the result arrives but its answer does not.
  server().delayNext(eMessageBattle_Result_C, 10);
  ASSERT_TRUE(waitUntil([this] { return !results().empty(); }, 400)) << describe();
  // Counted before the drop, so that a higher count can only come from a new login.
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  // Either a result panel or the pause panel may be up after the reconnection, so each pass taps
  // whichever button shows. Only the scene's departure counts as success.
  const auto outOrShown = [this] {
    if (shows("btnQuit")) tap("btnQuit");
    if (shows("btnResume")) tap("btnResume");
    return dynamic_cast<BattleScene*>(views().getRunningScene()) == nullptr;
  };
  EXPECT_TRUE(waitUntil(outOrShown, 60)) << "the player is not left on the field: " << describe();
}

TEST_F(BattleJourney, EachOfTheDefeatsAdviceOpensItsScreenAndLeadsBackToTown) {
  // Heroes back at their first level, without their skills or gear, lose the chapter's last battle.
  server().createRole(kVeteran);
  // The save is edited before enterAs(), so the player logs in with the weakened heroes.
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    for (auto& hero : *saved.mutable_heroes()) {
      hero.set_exp(0);
      hero.set_star(1);
      hero.set_quality(1);
      hero.clear_skills();
    }
    saved.clear_items();
  });
  enterAs();
  const std::pair<const char*, PanelType> advice[] = {
      {"btnUpgrade", PanelType::Hero}, {"btnForge", PanelType::Equip}, {"btnRecruit", PanelType::Gacha}};
  for (const auto& [button, screen] : advice) {
    SCOPED_TRACE(button);
    ASSERT_NE(fight(), nullptr);
    BattleMgr* battle = BattleMgr::getInstance();
    // Set anew for every fight, as the manager is gone once a battle has been left.
    battle->setAutoFight(true);
    battle->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    // Either button ends the wait, so an unexpected victory fails at the next check instead of
    // using up the whole 600.
    ASSERT_TRUE(waitUntil([this] { return shows("btnUpgrade") || shows("btnQuit"); }, 600)) << describe();
    ASSERT_TRUE(waitFor(button)) << "the battle is lost: " << describe();
    wait(1);
    if (screen == PanelType::Hero) shot("battle/defeat");
    tap(button);
    ASSERT_TRUE(waitForPanel(screen)) << describe();
    waitForAnswers();
    settle();
    tap("btn_back");
    // Each round must end in the town with its buttons settled, because the next fight() starts
    // from there.
    ASSERT_TRUE(waitForScene(SceneType::Home)) << describe();
    EXPECT_TRUE(waitFor("btn_explore"));
    settle();
  }
}

}  // namespace
}  // namespace velmora
