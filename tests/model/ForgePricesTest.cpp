/*
 * Checks the forge's price rules against options and tables written into each test: what
 * activating or rerolling an extra costs, and which gem a given gem is made from.
 */
#include <gtest/gtest.h>

#include "Classes/model/rules/ForgePrices.h"
#include "tests/model/Tables.h"

namespace velmora::forge_price_tests {

using ForgePricesTest = test::TablesTest;

TEST_F(ForgePricesTest, ExtrasCostCoinsOrATicketAndDiamondsForEachLock) {
  options("extraGameCoin=[2000,5000,10000] lockMoney=[10,30]");
  struct Case {
    uint32_t quality;
    bool reroll;
    uint32_t tickets;
    size_t locks;
    rules::ExtraPrice price;
  };
  // The coin list starts at quality 3, so quality 4 reads 5000. lockMoney holds the whole sum for
  // that many locks: two cost 30, not 10 + 30. A held ticket replaces the coins of a reroll, one
  // ticket even when three are held, while the diamonds for locks stay due.
  const Case cases[] = {
      {3, false, 5, 0, {.gameCoin = 2000}},  // an activation never takes a ticket
      {5, false, 0, 0, {.gameCoin = 10000}},
      {4, true, 0, 0, {.gameCoin = 5000}},
      {4, true, 1, 1, {.money = 10, .tickets = 1}},
      {4, true, 0, 2, {.gameCoin = 5000, .money = 30}},
      {4, true, 3, 3, {.tickets = 1}},  // no third lock has a price
      {2, false, 0, 0, {}},             // below blue there is nothing to activate
      {6, false, 0, 0, {}},             // beyond the list
  };
  for (const Case& c : cases) {
    const rules::ExtraPrice price = rules::extraPrice(c.quality, c.reroll, c.tickets, c.locks);
    EXPECT_EQ(price.gameCoin, c.price.gameCoin) << c.quality << " " << c.locks;
    EXPECT_EQ(price.money, c.price.money) << c.quality << " " << c.locks;
    EXPECT_EQ(price.tickets, c.price.tickets) << c.quality << " " << c.locks;
  }
}

TEST_F(ForgePricesTest, AGemIsMadeFromTheFirstRowThatNamesIt) {
  // Both 5101 and 5201 lead to 5102, and the earlier row wins.
  table("ItemGem",
        {"id=5101 upgradeid=5102", "id=5201 upgradeid=5102", "id=5102 upgradeid=5103", "id=5108 upgradeid=0"});
  EXPECT_EQ(rules::gemMaterialOf(5102), 5101u);
  EXPECT_EQ(rules::gemMaterialOf(5103), 5102u);
  EXPECT_EQ(rules::gemMaterialOf(5101), 0u) << "nothing merges into a first-level gem";
  EXPECT_EQ(rules::gemMaterialOf(0), 0u) << "the top gem's empty successor is no gem";
}

}  // namespace velmora::forge_price_tests
