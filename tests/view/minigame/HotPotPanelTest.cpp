// The hot-pot game with the game's own tables, fed by replies that the test makes up.
#include <gtest/gtest.h>

#include "Classes/app/ViewMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/rules/HotPotRules.h"
#include "Classes/view/minigame/HotPotPanel.h"
#include "Classes/view/minigame/HotpotFood.h"
#include "engine/base/Handle.h"
#include "engine/core/Services.h"
#include "lumo/widget/Widget.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

// Foods of the tables: their points and what else they do.
constexpr uint32_t kCrab = 1007;      ///< 30 points
constexpr uint32_t kChilli = 1008;    ///< locks taps for 2 s
constexpr uint32_t kEgg = 1009;       ///< 3 s more, 5 points
constexpr uint32_t kFishBone = 1010;  ///< 3 s less
/// The countdown, and the first wave's three foods announced before the drops.
constexpr float kToFirstDrops = 2.6f + 3 * HotPotGame::kAnnounceStep + HotPotGame::kDialogueSeconds + 0.1f;

class HotPotScreen : public testing::Test {
 protected:
  HotPotScreen() {
    game.launchBare();
    panel = game.views().getPanel<HotPotPanel>(PanelType::HotPot);
    if (!panel) panel = dynamic_cast<HotPotPanel*>(game.open(PanelType::HotPot));
  }

  /// The server lets the play begin, and the first foods drop.
  void begin(int replies = 1) {
    for (int i = 0; i < replies; ++i) {
      engine::eventDispatcher().dispatchCustomEvent(kSocketCommEvent,
                                                    CommData::create(eMessageActivity_HotPotReportStart_S));
    }
    game.wait(kToFirstDrops);
  }

  /// Eats a food of that id, as a tap on one in the pot would.
  void eat(uint32_t foodId) {
    HotpotFood* food = HotpotFood::create(foodId);
    ASSERT_TRUE(food);
    game.find("foodContainer")->addWidget(food);
    panel->handlerClickFood(food);
  }

  test::Game game;
  HotPotPanel* panel = nullptr;
};

TEST_F(HotPotScreen, ThePlayBeginsWithTheFirstWaveAndItsFoodsListed) {
  ASSERT_TRUE(panel);
  EXPECT_EQ(game.findEvery<HotpotFood>(game.find("foodContainer")).size(), 7u);
  begin(2);  // a doubled click is answered twice, and begins one play
  ASSERT_TRUE(panel->getGame().isClockRunning());
  ASSERT_TRUE(panel->getGame().getWave());
  EXPECT_EQ(panel->getGame().getWave()->getId(), 1);
  EXPECT_EQ(panel->getGame().getEaten().size(), 3u);
  for (const uint32_t food : {1001u, 1002u, 1003u}) {
    EXPECT_TRUE(game.find("food_item_" + std::to_string(food))) << food;
  }
  // The first batch has dropped: one or two foods, each in a place of its own and taken from the pool.
  const size_t dropped = panel->getGame().getPlaces().size();
  EXPECT_GE(dropped, 1u);
  EXPECT_LE(dropped, 2u);
  EXPECT_EQ(panel->getGame().getPool().size() + dropped, 18u);
  EXPECT_EQ(panel->getGame().getExpiries().size(), dropped);

  // They sink after 2.4 s, and more come every 1.2 s.
  game.wait(2.5f);
  EXPECT_GT(panel->getGame().getExpiries().size(), 0u);
  for (const auto& [uid, until] : panel->getGame().getExpiries()) EXPECT_GT(until, 2.4f) << "the first ones are gone";
}

TEST_F(HotPotScreen, FoodsAddTimeTakeItAndLockTheTapsAndTheScoreMovesTheWave) {
  begin();
  ASSERT_TRUE(panel->getGame().isClockRunning());
  const float left = panel->getGame().getTimeLeft();
  eat(kEgg);
  EXPECT_NEAR(panel->getGame().getTimeLeft(), left + 3, 0.01f);
  EXPECT_EQ(panel->getGame().getScore(), 5);
  eat(kFishBone);
  EXPECT_NEAR(panel->getGame().getTimeLeft(), left, 0.01f);
  EXPECT_EQ(panel->getGame().getEaten().at(kFishBone), 1) << "a food new to the game still counts";

  eat(kChilli);
  EXPECT_FALSE(panel->getGame().areTapsAllowed());
  eat(kCrab);
  EXPECT_EQ(panel->getGame().getScore(), 5) << "nothing is eaten while the taps are locked";
  game.wait(2.1f);
  ASSERT_TRUE(panel->getGame().areTapsAllowed());

  // 5 + 3 × 30 = 95 stays in the first wave; 125 is the second's, which stops the clock to announce its foods.
  for (int i = 0; i < 3; ++i) eat(kCrab);
  EXPECT_EQ(panel->getGame().getWave()->getId(), 1);
  eat(kCrab);
  EXPECT_EQ(panel->getGame().getScore(), 125);
  ASSERT_EQ(panel->getGame().getWave()->getId(), 2);
  EXPECT_FALSE(panel->getGame().isClockRunning());
  EXPECT_TRUE(panel->getGame().getPlaces().empty()) << "older foods still sink, but their places are free";
  EXPECT_TRUE(game.find("food_item_1004"));
  // Two of the wave's foods are new to this game (the chilli came already): 1.2 s, then the dialogue and 0.5 s.
  game.wait(2 * HotPotGame::kAnnounceStep + HotPotGame::kDialogueSeconds + 0.1f);
  EXPECT_TRUE(panel->getGame().isClockRunning());
}

TEST_F(HotPotScreen, TakingTheTimeBelowNothingEndsThePlay) {
  begin();
  while (panel->getGame().getTimeLeft() > 0) eat(kFishBone);
  EXPECT_EQ(panel->getGame().getTimeLeft(), 0.f) << "shown as none";
  EXPECT_EQ(game.text("labelTime"), "00:00");
  game.wait(0.1f);
  EXPECT_FALSE(panel->getGame().isClockRunning());
  EXPECT_TRUE(game.shows("completeTip"));
}

}  // namespace
}  // namespace velmora
