/*
 * Drives the veteran's bag by touch and checks that cells, item card, sale popup and balances
 * agree after a use, a sale or a refusal. The purse tests start from sixty purses in three stacks
 * of twenty, so the stacks they expect follow from how many were used or sold. A cell is tapped
 * before its buttons are used, as the card shows the chosen item. Counts are read back from the
 * cells on screen and compared with the bag that the client holds.
 */
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/shop/bag/BagItemInfo.h"
#include "Classes/view/shop/bag/BagItemList.h"
#include "item.pb.h"
#include "lumo/widget/BaseBox.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScrollView.h"
#include "tests/journeys/shop/ShopJourney.h"

namespace velmora {
namespace {

class BagJourney : public ShopJourney {
 protected:
  /// Stacks of twenty; each opened gives 5000 gold.
  static constexpr uint32_t kPurse = 1011;
  static constexpr uint32_t kPurseGold = 5000;
  static constexpr uint32_t kTopRuby = 5108;

  void openBag() {
    open(PanelType::Bag);
    waitFor("item_gridview");
  }
  void openTab(const std::string& caption) {
    tapText(caption);
    wait(0.3f);
  }
  // An item in several stacks gives several cells, in the order in which findEvery meets them. A
  // cell that holds no item is passed over.
  std::vector<BagItemCell*> cellsOf(uint32_t cid) {
    std::vector<BagItemCell*> cells;
    for (BagItemCell* cell : findEvery<BagItemCell>()) {
      if (const BaseItemVO* item = cell->getItem(); item && item->getCid() == cid) cells.push_back(cell);
    }
    return cells;
  }
  /// The counts that the cells of an item show, in reading order.
  std::vector<uint32_t> stacksOf(uint32_t cid) {
    std::vector<uint32_t> counts;
    for (BagItemCell* cell : cellsOf(cid)) {
      const auto labels = findEvery<lumo::Label>(cell);
      // The count is read from the last label in the cell. A cell without labels counts as 0, and
      // a text that does not start with a number makes std::stoul throw.
      counts.push_back(labels.empty() ? 0 : std::stoul(labels.back()->getString()));
    }
    return counts;
  }
  uint64_t purseId() { return bag().getItemForCID(kPurse)->getEntityID(); }
};

TEST_F(BagJourney, UsingAndSellingAcrossAStackBoundaryKeepsCellsAndCardRight) {
  enterAs();
  openBag();
  shot("bag/all");
  openTab("Items");
  ASSERT_EQ(stacksOf(kPurse), (std::vector<uint32_t>{20, 20, 20}));
  tap(cellsOf(kPurse).back());
  wait(0.5f);
  EXPECT_EQ(text("header_value1"), "60");
  shot("bag/card");

  const uint32_t coins = balance(Property::GameCoin);
  act("bag_1");
  EXPECT_EQ(stacksOf(kPurse), (std::vector<uint32_t>{20, 20, 19}));
  EXPECT_EQ(text("header_value1"), "59");
  EXPECT_EQ(balance(Property::GameCoin), coins + kPurseGold);

  act("bag_4");
  ASSERT_TRUE(shows("btn_sell"));
  // The sale starts at one, so a tap on minus must leave it there and not reach zero.
  tap("btn_sub");
  EXPECT_EQ(text("num_text"), "1/59");
  tap("btn_max");
  tap("btn_add");
  EXPECT_EQ(text("num_text"), "59/59") << "the count stops at what the player has";
  // 59 less 40 taps is 19, just the odd stack: selling it leaves 40, two full stacks.
  for (int i = 0; i < 40; ++i) tap("btn_sub");
  EXPECT_EQ(text("num_text"), "19/59");
  const uint32_t price = number("label_price");
  EXPECT_EQ(number("label_total_price"), 19 * price);
  shot("bag/sell");
  act("btn_sell");
  EXPECT_EQ(stacksOf(kPurse), (std::vector<uint32_t>{20, 20}));
  EXPECT_EQ(text("header_value1"), "40");
  EXPECT_EQ(balance(Property::GameCoin), coins + kPurseGold + 19 * price);

  // The first of two stacks is chosen, yet the maximum sells all 40 purses and not the 20 of that
  // cell.
  tap(cellsOf(kPurse).front());
  act("bag_4");
  tap("btn_max");
  act("btn_sell");
  EXPECT_TRUE(cellsOf(kPurse).empty());
  EXPECT_EQ(bag().getItemNum(kPurse), 0u);
  wait(0.5f);
  EXPECT_FALSE(shows("bag_4")) << "the card of an item that is gone hides";
}

TEST_F(BagJourney, ASaleAcrossAStackBoundaryMovesTheStacksThatFollow) {
  enterAs();
  openBag();
  openTab("Items");
  const size_t cells = findEvery<BagItemCell>().size();
  tap(cellsOf(kPurse).front());
  wait(0.5f);
  act("bag_4");
  tap("btn_max");
  // 60 less 39 taps is 21, one more than a stack holds: 39 are left, shown as 20 and 19.
  for (int i = 0; i < 39; ++i) tap("btn_sub");
  ASSERT_EQ(text("num_text"), "21/60");
  act("btn_sell");
  EXPECT_EQ(stacksOf(kPurse), (std::vector<uint32_t>{20, 19})) << "one stack fewer, not the last one changed";
  EXPECT_EQ(findEvery<BagItemCell>().size(), cells);
  EXPECT_EQ(text("header_value1"), "39");
}

TEST_F(BagJourney, GearShowsItsPropertiesAndGemHoles) {
  enterAs();
  openBag();
  openTab("Gear");
  tap(findEvery<BagItemCell>().front());
  wait(0.5f);
  shot("bag/gear");
  EXPECT_TRUE(shows("base_prop_list/cell_name"));
  EXPECT_EQ(findAll("inset_prop_list/label_first").size(), 3u);
  auto* properties = find<lumo::ScrollView>("prop_scroll");
  // Content taller than the view that holds it is what gives the list something to scroll.
  EXPECT_GT(properties->getContainer()->getContentSize().height, properties->getContentSize().height)
      << "the properties of gear scroll";
  openTab("Treasure");
  tap(findEvery<BagItemCell>().front());
  wait(0.5f);
  shot("bag/treasure");
  EXPECT_TRUE(shows("wake_prop_list"));

  openTab("Gems");
  const std::vector<BagItemCell*> rubies = cellsOf(kTopRuby);
  ASSERT_EQ(rubies.size(), 1u) << describe();
  tap(rubies.front());
  wait(0.5f);
  tap("bag_8");
  EXPECT_TRUE(waitForText("highest level"));
}

TEST_F(BagJourney, RefusedUseAndSaleLeaveTheButtonsUsable) {
  enterAs();
  openBag();
  openTab("Items");
  tap(cellsOf(kPurse).front());
  wait(0.5f);

  // The refusal is set before the tap, as it meets the next request of that kind.
  server().refuseNext(eMessageItem_UseProp_C, msg::item::eErrorcodeItem_UsePropNotForUse);
  act("bag_1");
  expectRefusal(msg::item::eErrorcodeItem_UsePropNotForUse);
  EXPECT_EQ(stacksOf(kPurse), (std::vector<uint32_t>{20, 20, 20}));

  server().refuseNext(eMessageItem_Sell_C, msg::item::eErrorcodeItem_SellInvalidCount);
  wait(1);
  act("bag_4");
  act("btn_sell");
  expectRefusal(msg::item::eErrorcodeItem_SellInvalidCount);
  EXPECT_EQ(bag().getItemNum(kPurse), 60u);

  wait(1);
  act("bag_1");
  act("bag_4");
  act("btn_sell");
  // The two refused requests took nothing; one purse used and one sold since then bring 60 down to
  // 58.
  EXPECT_EQ(bag().getItemNum(kPurse), 58u);
  EXPECT_EQ(text("header_value1"), "58");
}

}  // namespace
}  // namespace velmora
