// The guard dungeons as a player meets them: the closed ones grey with their tips, an open one's difficulty fought
// and one entry fewer, and the entries run out.
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/comm/MsgID.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/guard/GuardPanel.h"
#include "Classes/view/guard/GuardTips.h"
#include "battle.pb.h"
#include "lumo/widget/GridView.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr unsigned kGateCard = 2;  // the Gate of Dusk, closed on Wednesdays

class GuardJourney : public testing::Test, protected test::Journey {
 protected:
  lumo::GridCell* card(unsigned index) {
    auto* grid = find<lumo::GridView>("activity_gridview");
    return grid ? grid->getCellByIndex(index) : nullptr;
  }
  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  void openGuard() {
    tap("btn_guard");
    ASSERT_TRUE(waitForPanel(PanelType::Guard)) << describe();
    waitForAnswers();
    ASSERT_TRUE(waitFor("activity_gridview"));
    settle();
  }

  /// The Shrine of Dawn's details, past the word on the favoured heroes that its first opening brings.
  void openShrine() {
    tap(card(0));
    ASSERT_TRUE(waitUntil([this] { return isOpen(PanelType::GuardDetail); }, 10)) << describe();
    ASSERT_TRUE(waitUntil(
        [this] {
          if (!DialogueMgr::getInstance()->isDialogue()) return true;
          tap(windowPoint(0.5f, 0.5f));
          return false;
        },
        30));
    settle();
  }

  /// From the list, the Shrine of Dawn's first difficulty, fought on auto until the list is back.
  void fightShrine() {
    openShrine();
    auto* difficulties = find<lumo::GridView>("difficulty_gridview");
    ASSERT_NE(difficulties, nullptr);
    tap(difficulties->getCellByIndex(0));
    ASSERT_TRUE(waitForPanel(PanelType::Level)) << describe();
    tap("btn_fight");
    ASSERT_TRUE(waitUntil([this] { return inBattle() && BattleMgr::getInstance()->isRunning(); }, 30)) << describe();
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitFor("btnQuit", 400)) << describe();
    wait(1);
    tap("btnQuit");
    ASSERT_TRUE(waitForPanel(PanelType::Guard)) << describe();
    waitForAnswers();
    settle();
  }
};

TEST_F(GuardJourney, ClosedCardsShowTheirTipsAndEveryBattleSpendsAnEntryUntilNoneIsLeft) {
  enterAs();
  openGuard();
  auto* gate = dynamic_cast<GuardListItem*>(card(kGateCard));
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->isOpen()) << "not on a Wednesday";
  EXPECT_TRUE(dynamic_cast<GuardListItem*>(card(0))->isOpen());
  shot("guard/list");
  tap(gate);
  ASSERT_TRUE(waitFor("activity_prize")) << describe();
  settle();
  EXPECT_EQ(text("activity_state"), "Closed today: it opens on the days above.");
  shot("guard/tips");
  tap(Vec2(20, 20));  // outside the tips
  settle();
  EXPECT_FALSE(shows("activity_prize"));

  openShrine();
  EXPECT_EQ(text("last_times"), "2/2");
  shot("guard/detail");
  tap("btn_back");
  settle();

  fightShrine();
  openShrine();
  EXPECT_EQ(text("last_times"), "1/2");
  tap("btn_back");
  settle();
  fightShrine();

  // Both entries spent: the card opens nothing more today, and no third battle was asked for.
  tap(card(0));
  settle();
  EXPECT_FALSE(isOpen(PanelType::GuardDetail));
  EXPECT_EQ(server().requests<msg::battle::MessageEnterGuardLevelRequest>().size(), 2u);
  tap("btn_back");
  settle();
  EXPECT_FALSE(isOpen(PanelType::Guard));
}

TEST_F(GuardJourney, ARefusedListClosesAndTheNextOpeningWorks) {
  enterAs();
  server().refuseNext(eMessageActivity_GetActivityList_C, 255);
  tap("btn_guard");
  waitForAnswers();
  settle();
  EXPECT_FALSE(isOpen(PanelType::Guard)) << "the list that did not come is not left hanging";
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Home) << describe();
  wait(2);  // for the word to pass
  openGuard();
  EXPECT_TRUE(dynamic_cast<GuardListItem*>(card(0))->isOpen());
}

TEST_F(GuardJourney, AListLostToACutComesOnceTheConnectionIsBack) {
  enterAs();
  server().delayNext(eMessageActivity_GetActivityList_C, 20);
  tap("btn_guard");
  ASSERT_TRUE(waitForPanel(PanelType::Guard)) << describe();
  wait(0.5f);
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  // The list comes again and the cards show.
  ASSERT_TRUE(waitUntil([this] { return card(0) != nullptr; }, 10)) << describe();
  EXPECT_TRUE(views().getPanel(PanelType::Guard)->isVisible());
  EXPECT_TRUE(dynamic_cast<GuardListItem*>(card(0))->isOpen());
}

}  // namespace
}  // namespace velmora
