// A story battle as the player watches it, from the loading screen to the victory panel.
#include <algorithm>
#include <optional>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/display/BattleSetPanel.h"
#include "Classes/battle/display/DisplayMgr.h"
#include "Classes/battle/display/hud/BattleLoading.h"
#include "Classes/battle/modes/FirstBattleMgr.h"
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleRole.h"
#include "engine/armature/Armature.h"
#include "tests/view/battle/BattleFixture.h"

namespace velmora {
namespace {

/// What a battle reports to the server.
struct Report {
  EnumBattleResult result = EnumBattleResult::Undecided;
  uint32_t grade = 0;
  SpellOrders orders;
  // Equality takes in all three fields, so two runs with the same outcome still differ if their
  // spell orders do.
  bool operator==(const Report&) const = default;
};

// Takes the base class, so a battle shown on screen and a bare BattleSimulation are read through
// the same three calls.
Report reportOf(const BattleSimulation& battle) {
  return {battle.getResult(), battle.calcResultStar(), battle.getOrders()};
}

class BattleShow : public BattleFixture {
 protected:
  /// Plays on auto until the battle is decided, as the player sees it.
  Report playOnAuto(int speed) {
    PveBattleMgr* battle = startStory();
    waitForField();
    // The button's name tells the mode that is on: btnManual is there to be tapped only while the
    // battle is under manual control. If auto is already on, nothing is tapped and the check below
    // still holds.
    if (!game_.shows("btnAuto")) game_.tap("btnManual");
    EXPECT_TRUE(game_.shows("btnAuto"));
    battle->setBattleSpeed(static_cast<uint8_t>(speed), false);
    // An expectation and not an assertion, because gtest's fatal assertions cannot stand in a
    // function that returns a value. A battle that runs out of time therefore still yields a
    // report, with the result Undecided.
    EXPECT_TRUE(game_.waitUntil([&] { return battle->isDecided(); }, 600));
    return reportOf(*battle);
  }
};

TEST_F(BattleShow, AStoryBattleRunsFromItsLoadingScreenToTheVictoryPanel) {
  PveBattleMgr* battle = startStory();
  // The loading layer has to be caught before waitForField, which returns when the field is there
  // and the layer is expected to be gone.
  ASSERT_TRUE(game_.waitUntil([&] { return !game_.findEvery<BattleLoading>().empty(); }));
  game_.shot("battle/loading");
  BattleScene* scene = waitForField();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(game_.findEvery<BattleLoading>().empty());

  // The zone's name and the first wave jump in.
  ASSERT_TRUE(game_.waitUntil([&] { return game_.shows("labelChapterName"); }, 3));
  game_.shot("battle/name");
  ASSERT_TRUE(game_.waitUntil([&] { return battle->getPhase() == BattleSimulation::Phase::Rounds; }, 10));
  game_.wait(0.5F);
  game_.shot("battle/wave1");
  EXPECT_EQ(game_.findEvery<AvatarFrame>().size(), 5U);

  game_.tap("btnManual");
  const auto* display = dynamic_cast<const DisplayMgr*>(battle->getDisplayMgr());
  ASSERT_NE(display, nullptr);
  // Waves are counted from 1 here while getWave() counts from 0: in the third wave getWave() is 2,
  // so wavesSeen becomes 3.
  int wavesSeen = 1;
  bool pursued = false;
  bool slowed = false;
  bool sawBoss = false;
  float lastShot = 0;
  float elapsed = 0;
  // The condition doubles as an observer: whenever it is asked, it adds one frame to elapsed,
  // notes what is on screen and takes pictures. It ends the wait only through isDecided().
  ASSERT_TRUE(game_.waitUntil(
      [&] {
        elapsed += test::Stage::kFrame;
        if (battle->getWave() + 1 > wavesSeen) {
          wavesSeen = battle->getWave() + 1;
          if (wavesSeen == 3) sawBoss = true;
        }
        // Only the first pursuit is pictured. The wait inside the condition lets the battle run on
        // for 0.6 s, and that time is not added to elapsed.
        if (!pursued && display->getCurrentType() == EnumDisplayType::PursuePrepare) {
          pursued = true;
          game_.wait(0.6F);
          game_.shot("battle/pursuit");
        }
        // A time scale below one half is taken as the slow motion of the last blow. Once it is
        // seen, the regular pictures, at least 8 s of elapsed apart, stop as well.
        if (engine::director().getTimeScale() < 0.5F && !slowed) {
          slowed = true;
          game_.shot("battle/last_blow");
        } else if (elapsed - lastShot > 8 && !slowed) {
          lastShot = elapsed;
          game_.shot("battle/fight_wave" + std::to_string(wavesSeen));
        }
        return battle->isDecided();
      },
      600));
  EXPECT_EQ(battle->getResult(), EnumBattleResult::Win);
  EXPECT_EQ(wavesSeen, 3);
  EXPECT_TRUE(sawBoss);
  EXPECT_TRUE(slowed) << "the last blow slows time";
  // Whether anyone pursues depends on the battle's rolls, so the test does not demand a pursuit.
  // It compares what was seen with the attacks on record: both must have one, or neither.
  const bool followedUp = std::ranges::any_of(
      battle->getDS()->getAttacks(), [](const auto& attack) { return attack->getType() == ActionType::Pursue; });
  EXPECT_EQ(pursued, followedUp) << "every chain of pursuits is announced before it runs";
  // The treasure box falls into the counter, and time comes back to its pace.
  game_.wait(2);
  EXPECT_EQ(game_.text("labelTreasure"), "1");
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
  game_.shot("battle/treasure");

  confirmWin(battle->calcResultStar());
  ASSERT_TRUE(game_.waitFor("imgWin"));
  game_.wait(1);
  game_.shot("battle/victory");
}

// Three runs from the same seeds are compared: on screen at speed 1, on screen at speed 3, and
// without any display. Pace and drawing must not reach the rolls or the choices.
TEST_F(BattleShow, TheSameSeedsReportTheSameAtAnySpeedAndUnseen) {
  const Report slow = playOnAuto(1);
  // The battle manager is a single shared instance, so it is destroyed before the next run starts
  // a battle of its own.
  BattleMgr::destroy();
  game_.wait(0.1F);
  const Report fast = playOnAuto(3);
  BattleMgr::destroy();

  // The factory is static and outlives this test. The old one is kept and put back below, so that
  // later battles get their display again.
  const BattlePresenter::Factory shown = BattlePresenter::setFactory(nullptr);
  BattleSimulation unseen;
  const msg::battle::MessageIntoLevelsResponse reply = entryReply(kThreeWaves, kSeeds);
  BattleEntry entry;
  entry.read(reply);
  entry.zoneId = kThreeWaves;
  ASSERT_TRUE(unseen.load(entry));
  // The shown runs were played on auto, so this one must be too, or its spell orders could not
  // match theirs.
  unseen.setAutoFight(true);
  ASSERT_TRUE(unseen.runToEnd());
  BattlePresenter::setFactory(shown);

  // Without this, three runs that all stayed undecided could agree and pass.
  EXPECT_NE(slow.result, EnumBattleResult::Undecided);
  EXPECT_EQ(slow, fast);
  EXPECT_EQ(slow, reportOf(unseen));
}

TEST_F(BattleShow, PauseHoldsEverythingUntilResumed) {
  PveBattleMgr* battle = startStory();
  BattleScene* scene = waitForField();
  ASSERT_TRUE(game_.waitUntil([&] { return battle->getPhase() == BattleSimulation::Phase::Rounds; }, 10));
  game_.wait(1.5F);

  game_.tap("btnPause");
  ASSERT_TRUE(game_.waitFor("btnResume"));
  // The marks are taken after the panel is up, when the battle should already be holding still.
  const uint32_t actions = battle->getActionIndex();
  const auto* player = dynamic_cast<const DisplayMgr*>(battle->getDisplayMgr());
  ASSERT_NE(player, nullptr);
  const float played = player->getElapsed();
  std::vector<std::pair<BattleDO*, engine::Vec2>> places;
  std::vector<std::pair<BattleDO*, int>> frames;
  // Roles without a figure on the field have nothing to compare and are skipped.
  for (const auto& [id, role] : battle->getDS()->getRoleDict()) {
    if (!role->getDO()) continue;
    places.emplace_back(role->getDO(), role->getDO()->getPosition());
    frames.emplace_back(role->getDO(), role->getDO()->getArmature()->getAnimation()->getCurrentFrame());
  }
  game_.wait(3);
  game_.shot("battle/paused");
  EXPECT_EQ(battle->getActionIndex(), actions);
  EXPECT_FLOAT_EQ(player->getElapsed(), played);
  // Positions are compared exactly, since a held figure must not move by even a fraction.
  for (const auto& [figure, place] : places) {
    EXPECT_EQ(figure->getPosition().x, place.x);
    EXPECT_EQ(figure->getPosition().y, place.y);
  }
  for (const auto& [figure, frame] : frames) {
    EXPECT_EQ(figure->getArmature()->getAnimation()->getCurrentFrame(), frame) << "the figures stand still";
  }

  game_.tap("btnResume");
  game_.wait(3);
  EXPECT_GT(player->getElapsed(), played);
  EXPECT_EQ(BattleSetPanel::current(), nullptr);
  (void)scene;
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Runs on BattleFixture itself, as it needs none of the auto play of BattleShow.
TEST_F(BattleFixture, TheTutorialStopsForItsOpeningDialogueOnceBothSidesHaveEntered) {
  FirstBattleMgr::getInstance()->startBattle();
  BattleScene* scene = waitForField();
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(game_.shows("btnPause")) << "the tutorial has no pause";
  ASSERT_TRUE(game_.waitUntil([] { return DialogueMgr::getInstance()->isDialogue(); }, 10));
  // Read once the dialogue is open: actions before it are allowed, but none may follow in the 2 s
  // after.
  const uint32_t actions = BattleMgr::getInstance()->getActionIndex();
  game_.wait(2);
  EXPECT_EQ(BattleMgr::getInstance()->getActionIndex(), actions) << "the battle waits for the dialogue";
  game_.shot("battle/tutorial_dialogue");
}

}  // namespace
}  // namespace velmora
