// The newcomer's first battle, started by hurried taps on Fight and fought in a window that changes its size.
#include <gtest/gtest.h>

#include "Classes/app/guide/Guides.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/core/Services.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr const char* kHurriedPlayer = "mira";
constexpr uint32_t kFirstStoryLevel = 101;

class FirstBattleJourney : public testing::Test, protected test::Journey {
 protected:
  NewbieLayer* step() {
    for (NewbieLayer* layer : findEvery<NewbieLayer>()) {
      if (layer->isActive() && layer->getRow()) return layer;
    }
    return nullptr;
  }

  bool waitForStep(int rowId) {
    return waitUntil([&] { return step() && step()->getRow()->getId() == rowId; }, 10);
  }

  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  Vec2 windowCentre() const {
    const Size window = engine::director().getWinSize();
    return {window.width / 2, window.height / 2};
  }

  /// Taps a dialogue on, when one shows; true when it did.
  bool readDialogueNow() {
    const auto dialogues = findEvery<DialogueLayer>();
    if (dialogues.empty() || !isShown(dialogues.front())) return false;
    Stage::tap(windowCentre());
    return true;
  }

  void readDialogues(float seconds = 3) {
    for (float waited = 0; waited < seconds; waited += 0.5f) {
      if (readDialogueNow()) waited = 0;
      wait(0.5f);
    }
  }

  void newcomerAtTheFirstLevel() {
    server().createNewcomer(kHurriedPlayer);
    server().edit(kHurriedPlayer, [](test::SavedPlayer& saved) {
      auto& guidance = *saved.mutable_guidance();
      guidance.add_finished_guides(guide::kRecruit);
      guidance.add_finished_guides(guide::kFormation);
      guidance.set_guide(guide::kFormation);
      guidance.set_state(NewbieMgr::kFinished);
    });
  }
};

// The guide's Fight tapped three times, quickly, on a slow connection: the first tap's field comes a second later,
// long after the third. One battle is asked for and fought, in a window resized meanwhile, and its result is taken:
// the victory shows, the level's stars are kept, its strength is spent and the guide is done.
TEST_F(FirstBattleJourney, FightTappedThriceOnASlowConnectionPlaysOneBattleToItsPaidResult) {
  newcomerAtTheFirstLevel();
  enterAs(kHurriedPlayer);
  ASSERT_TRUE(waitForStep(guide::kFirstLevel));
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 1));
  tap("level_101/btn_level");
  ASSERT_TRUE(waitForPanel(PanelType::Level));
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 2));
  const uint32_t strength = server().balance(kHurriedPlayer, PropertyTypeEnum::Strength);
  const uint32_t coin = server().balance(kHurriedPlayer, PropertyTypeEnum::GameCoin);
  const uint32_t stars = server().balance(kHurriedPlayer, PropertyTypeEnum::LevelStars);

  server().delayNext(eMessageBattle_IntoLevels_C, 1);
  const Vec2 fight = centreOf(*find("btn_fight"));
  for (int time = 0; time < 3; ++time) Stage::tap(fight);
  ASSERT_TRUE(waitUntil([this] { return inBattle(); }, 10)) << describe();
  // Its opening words read, the fight under way, the window changes its size.
  ASSERT_TRUE(waitUntil(
      [this] {
        readDialogueNow();
        return BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning() &&
               BattleMgr::getInstance()->getRound() > 1;
      },
      60));
  resize({777, 555});
  ASSERT_TRUE(waitUntil(
      [this] {
        readDialogueNow();
        return !inBattle() || dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr;
      },
      300));
  ASSERT_TRUE(inBattle()) << "the battle ended without its result; now " << describe();
  EXPECT_EQ(server().countRequests(eMessageBattle_IntoLevels_C), 1);
  EXPECT_EQ(server().countRequests(eMessageBattle_Result_C), 1);
  ASSERT_TRUE(waitFor("btnQuit", 5));
  wait(2);
  shot("story/hurried_first_victory");

  const test::SavedPlayer saved = server().player(kHurriedPlayer);
  const uint32_t grade = lastBattle().getBattleResult().grade;
  EXPECT_GE(grade, 1u);
  ASSERT_TRUE(saved.story().grades().contains(kFirstStoryLevel));
  EXPECT_EQ(saved.story().grades().at(kFirstStoryLevel), grade);
  EXPECT_EQ(server().balance(kHurriedPlayer, PropertyTypeEnum::LevelStars), stars + grade);
  EXPECT_NE(server().balance(kHurriedPlayer, PropertyTypeEnum::Strength), strength)
      << "spent, and refilled only in part by the level that the win brings";
  EXPECT_GT(server().balance(kHurriedPlayer, PropertyTypeEnum::GameCoin), coin);
  EXPECT_TRUE(rules::contains(saved.guidance().finished_guides(), static_cast<uint32_t>(guide::kFirstLevel)));

  // Out of it, the map no longer leads into the first battle.
  if (isOpen(PanelType::AccountUpgrade)) {
    Stage::tap(Vec2{20, 20});  // beside it, which closes it
    ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::AccountUpgrade); }, 5));
  }
  tap("btnQuit");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  wait(2);
  EXPECT_FALSE(step() && step()->getRow()->getId() == guide::kFirstLevel + 1) << describe();
}

}  // namespace
}  // namespace velmora
