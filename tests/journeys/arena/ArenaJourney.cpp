// The arena as a player meets it: the field of opponents, a challenge fought and won, the exchange of places, the wait
// and its skipping, bought fights, a promotion, the records and the groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/comm/MsgID.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/view/arena/ArenaAvatar.h"
#include "Classes/view/arena/ArenaBattleResult.h"
#include "Classes/view/arena/ArenaMapLayer.h"
#include "Classes/view/arena/ArenaScene.h"
#include "Classes/view/arena/ArenaUpgradePrizePanel.h"
#include "Classes/view/arena/PlayerInfoPanel.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "engine/core/Services.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

class ArenaJourney : public testing::Test, protected test::Journey {
 protected:
  ArenaScene* arenaScene() { return dynamic_cast<ArenaScene*>(views().getRunningScene()); }

  /// From the town, through the adventures' first card, to an arena whose HUD shows the standing.
  void walkIn(Where where = Where::current()) {
    tap("btn_entrust", where);
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10, where));
    waitForAnswers(where);
    const auto cards = findEvery<ActivityStoryCell>();
    ASSERT_FALSE(cards.empty());
    tap(cards.front(), where);
    ASSERT_TRUE(waitForScene(SceneType::Arena, 10, where)) << describe();
    ASSERT_TRUE(waitFor("text_fight_count", 10, where)) << describe();
    settle();
  }

  /// The opponents' figures, in the order of the model's list.
  std::vector<ArenaAvatar*> opponentFigures() {
    std::vector<ArenaAvatar*> figures;
    for (const ArenaUserVO* opponent : arena().getOpponents()) {
      for (ArenaAvatar* figure : findEvery<ArenaAvatar>()) {
        if (figure->getRoleId() == opponent->getRoleId()) figures.push_back(figure);
      }
    }
    return figures;
  }

  /// The nearest opponent above the player, whom a win overtakes.
  const ArenaUserVO* nearestAbove() {
    const ArenaUserVO* nearest = nullptr;
    for (const ArenaUserVO* opponent : arena().getOpponents()) {
      if (opponent->getRank() < arena().getRank() && (!nearest || opponent->getRank() > nearest->getRank()))
        nearest = opponent;
    }
    return nearest;
  }

  ArenaAvatar* figureOf(uint64_t roleId) {
    for (ArenaAvatar* figure : findEvery<ArenaAvatar>()) {
      if (figure->getRoleId() == roleId) return figure;
    }
    return nullptr;
  }

  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  /// Waits for the battle's field, lets it fight itself at its quickest, and leaves its result for the arena.
  void fightOut(Where where = Where::current()) {
    ASSERT_TRUE(waitUntil(
        [this] { return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30, where))
        << describe();
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitFor("btnQuit", 400, where)) << describe();
    wait(1);
    tap("btnQuit", where);
    ASSERT_TRUE(waitForScene(SceneType::Arena, 10, where));
    ASSERT_TRUE(waitFor("text_fight_count", 10, where));
  }
};

TEST_F(ArenaJourney, AWonChallengeSwapsThePlacesAndStartsTheWait) {
  enterAs();
  walkIn();
  const uint32_t foot = arena().getRank();
  const auto figures = opponentFigures();
  ASSERT_EQ(figures.size(), arena().getOpponents().size()) << "every offered opponent has a leader";
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(text("text_fight_count"), "5/5");
  EXPECT_TRUE(shows("text_can_fight"));

  // Each wanders in a strip of its own, and the strips spread beyond the window's width.
  ArenaMapLayer* map = arenaScene()->getMapLayer();
  const Rect walk = map->getWalkRect();
  const float strip = walk.size.width / static_cast<float>(figures.size());
  wait(15);
  for (size_t slot = 0; slot < figures.size(); ++slot) {
    const float x = figures[slot]->getPositionX();
    EXPECT_GE(x, walk.origin.x + strip * static_cast<float>(slot) + 0.1f * strip - 1) << slot;
    EXPECT_LE(x, walk.origin.x + strip * (static_cast<float>(slot) + 0.9f) + 1) << slot;
  }
  EXPECT_GT(walk.origin.x, 0) << "the field is wider than the window";
  shot("arena/field");

  // A tap on an opponent opens his popup, and the field hears it too: the own figure sets off towards him.
  const ArenaUserVO* rival = nearestAbove();
  ASSERT_NE(rival, nullptr);
  const uint64_t rivalId = rival->getRoleId();
  const uint32_t rivalRank = rival->getRank();
  const Vec2 ownStart = map->getOwnAvatar()->getPosition();
  tap(figureOf(rivalId));
  ASSERT_TRUE(waitForPanel(PanelType::PlayerInfo));
  EXPECT_TRUE(map->getOwnAvatar()->isMoving() || map->getOwnAvatar()->getPosition() != ownStart);
  settle();
  EXPECT_EQ(text("text_name"), rival->getRoleName());
  EXPECT_EQ(text("text_rank"), std::to_string(arena().convertRank2GroupRank(rivalRank).groupRank));
  shot("arena/opponent");

  tap("btn_fight");
  fightOut();
  ASSERT_EQ(lastBattle().getBattleResult().result, 1u) << "the veteran beats a contender at the foot";

  // The cards slide in with the places swapped; a touch before they arrive does nothing.
  ASSERT_TRUE(waitUntil([this] { return !findEvery<ArenaBattleResult>().empty(); }, 2));
  ArenaBattleResult* result = findEvery<ArenaBattleResult>().front();
  EXPECT_TRUE(arena().getPanelShowing());
  wait(1);
  EXPECT_EQ(text("role_rank_1"), std::to_string(arena().convertRank2GroupRank(rivalRank).groupRank));
  EXPECT_EQ(text("role_rank_2"), std::to_string(arena().convertRank2GroupRank(foot).groupRank));
  EXPECT_TRUE(shows("touch_tips"));
  shot("arena/exchange");
  tap("touch_tips");
  ASSERT_TRUE(waitUntil([&] { return findEvery<ArenaBattleResult>().empty(); }, 2));
  EXPECT_FALSE(arena().getPanelShowing());
  (void)result;

  // One fight fewer, and the wait before the next counts down.
  settle();
  EXPECT_EQ(arena().getRank(), rivalRank);
  EXPECT_EQ(text("text_fight_count"), "4/5");
  EXPECT_TRUE(shows("hbox_fight_time"));
  EXPECT_FALSE(shows("text_can_fight"));
  shot("arena/wait");
}

}  // namespace
}  // namespace velmora
