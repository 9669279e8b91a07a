/*
 * Plays two common popups by tapping as a player would: one test buys strength from the currency
 * bar and compares the labels with the player's data, the other follows an item's source to its
 * stage.
 */
#include <gtest/gtest.h>

#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

TEST(CommonPopups, StrengthIsBoughtFromTheCurrencyBar) {
  test::Journey game;
  game.enterAs();
  auto* frame = engine::makeWith<BasePanel>(&BasePanel::initFramed, "Bag", "");
  WealthLayer::addTo(frame);
  game.views().showPanel(frame);
  // Read before the purchase, since player() changes under the test and the later checks need the
  // old amounts.
  const uint32_t strength = player().getStrength();
  const uint32_t money = player().getMoney();

  game.tap("btn_add_strength");
  game.settle();
  game.shot("popups/buy_strength");
  game.tap("btn_positive");
  game.waitUntil([&] { return player().getStrength() > strength; });

  EXPECT_LT(player().getMoney(), money);
  EXPECT_EQ(game.text("text_cash"), std::to_string(player().getMoney()));
  EXPECT_EQ(game.text("text_strength"), std::to_string(player().getStrength()));
  game.shot("popups/bought_strength");
}

TEST(CommonPopups, AnOpenStageAmongAnItemsSourcesLeadsToItsPanel) {
  constexpr int kTea = 1001;
  constexpr int kMeadowRoad = 101;
  test::Journey game;
  game.enterAs();
  // Zero is no stage tapped here, so a tap that leads nowhere fails against 101.
  int opened = 0;
  // Takes the Level panel's place and keeps only the stage id it is opened with.
  game.views().add(PanelType::Level, [&opened](const Value& stage) -> ViewPanel* {
    opened = stage.asInt();
    return nullptr;
  });

  game.open(PanelType::ItemOrigin, Value(kTea));
  game.settle();
  game.tapText("Meadow Road");
  EXPECT_EQ(opened, kMeadowRoad);
}

}  // namespace
}  // namespace velmora
