// The tower played by touches: the climb, the shaft, a floor's story, the daily reward, training and raids.
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/comm/MsgID.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/view/common/widget/grid/GridViewEx2.h"
#include "Classes/view/entry/role/MonsterPlayer.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/tower/TowerFloor.h"
#include "Classes/view/tower/TowerPanel.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

class TowerJourney : public testing::Test, protected test::Journey {
 protected:
  /// The veteran, with that many floors won.
  void climbed(uint32_t floors) {
    server().createRole(kVeteran);
    server().edit(kVeteran, [floors](test::SavedPlayer& saved) { saved.mutable_tower()->set_cleared(floors); });
  }

  TowerPanel* panel() { return views().getPanel<TowerPanel>(PanelType::Tower); }

  /// From the town, through the list of adventures.
  void openTower() {
    tap("btn_entrust");
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
    waitForAnswers();
    settle();
    ActivityStoryCell* entry = nullptr;
    for (int page = 0; page < 6 && !entry; ++page) {
      for (ActivityStoryCell* cell : findEvery<ActivityStoryCell>()) {
        if (text("text_can_get", cell) == "Treasures") entry = cell;  // the tower's card
      }
      if (!entry && shows("btn_arrow_right")) {
        tap("btn_arrow_right");
        settle();
      }
    }
    ASSERT_TRUE(entry) << describe();
    tap(entry);
    ASSERT_TRUE(waitForPanel(PanelType::Tower)) << describe();
    waitForAnswers();
    settle();
  }

  /// The cell that shows the floor, if the shaft has built it.
  TowerFloor* floorCell(unsigned floor) {
    for (TowerFloor* cell : findEvery<TowerFloor>()) {
      if (cell->getFloorID() == floor) return cell;
    }
    return nullptr;
  }

  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  /// Fights the floor of the open detail, and comes back out of the won battle.
  void fightAndWin() {
    tap("btn_fight");
    ASSERT_TRUE(waitUntil(
        [this] { return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30))
        << describe();
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr; }, 400))
        << describe();
    ASSERT_TRUE(waitFor("btnQuit", 5));
    wait(2);
    tap("btnQuit");
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 10));
  }
};

TEST_F(TowerJourney, TheLeaderWalksToBattleWinsAndTheLiftRisesOneFloor) {
  climbed(3);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_TRUE(panel());
  EXPECT_EQ(text("label_floor", panel()), "4");
  EXPECT_EQ(panel()->getShownFloor(), 4u);
  shot("tower/shaft");

  // The current floor's monster is tapped: the leader walks off the lift, and half a second later the story opens.
  TowerFloor* current = floorCell(4);
  ASSERT_TRUE(current);
  ASSERT_TRUE(current->getMonster());
  tap(current->getMonster());
  EXPECT_TRUE(panel()->isWalking());
  EXPECT_FALSE(isOpen(PanelType::TowerStory));
  tap("btn_rank");
  EXPECT_TRUE(showsText("on the way")) << "the buttons wait while the leader walks";
  EXPECT_FALSE(isOpen(PanelType::Rank));
  ASSERT_TRUE(waitForPanel(PanelType::TowerStory, 1));
  settle();
  EXPECT_EQ(text("level_title"), "Beast Pens");
  EXPECT_TRUE(shows("text_no_player_tips") == tower().getTowerVO()->getRecentList().empty());
  shot("tower/story");

  ASSERT_NO_FATAL_FAILURE(fightAndWin());
  ASSERT_TRUE(waitForPanel(PanelType::Tower));
  waitForAnswers();
  // Back in the shaft, the floor just won is shown as current while its monster dies and the lift rises.
  ASSERT_TRUE(panel());
  EXPECT_TRUE(panel()->isChangingFloor());
  EXPECT_EQ(text("label_floor", panel()), "4");
  tap("btn_prize");
  EXPECT_TRUE(showsText("lift is moving"));
  wait(0.7f);
  shot("tower/lift_rising");
  wait(1.2f);
  EXPECT_FALSE(panel()->isChangingFloor());
  EXPECT_EQ(text("label_floor", panel()), "5");
  EXPECT_EQ(tower().getTowerVO()->getFloor(), 5u);
  EXPECT_FALSE(tower().getChangeFloor());
  TowerFloor* next = floorCell(5);
  ASSERT_TRUE(next);
  EXPECT_FALSE(find("img_mask", next)) << "the new current floor is no longer dimmed";
  EXPECT_TRUE(shows("btn_gogo"));
  settle();
  shot("tower/climbed");
}

}  // namespace
}  // namespace velmora
