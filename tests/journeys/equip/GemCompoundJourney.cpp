/*
 * Plays gem merging from the bag: openRubies brings up a ruby's card, and the test then merges
 * once, merges in bulk and tries again with too few left. The counts taken before the first merge
 * are the base of the later sums, so the steps depend on their order.
 */
#include "Classes/app/PanelType.h"
#include "Classes/view/equip/compound/GemCompound.h"
#include "Classes/view/shop/bag/BagItemList.h"
#include "item.pb.h"
#include "tests/journeys/equip/ForgeJourney.h"

namespace velmora {
namespace {

class GemCompoundJourney : public ForgeJourney {
 protected:
  static constexpr uint32_t kRuby = 5101;
  static constexpr uint32_t kRubyTwo = 5102;
  /// Three make one, for 500 gold.
  static constexpr uint32_t kMerged = 3;
  static constexpr uint32_t kPrice = 500;

  void openRubies() {
    open(PanelType::Bag);
    waitFor("item_gridview");
    tapText("Gems");
    wait(0.3f);
    // A cell can give a null item, so the item is tested before its id. The first ruby found ends
    // the search; finding none records a failure but lets the test run on.
    for (BagItemCell* cell : findEvery<BagItemCell>()) {
      if (const BaseItemVO* item = cell->getItem(); item && item->getCid() == kRuby) {
        tap(cell);
        wait(0.5f);
        tap("bag_8");
        wait(0.5f);
        return;
      }
    }
    ADD_FAILURE() << "no ruby in the bag";
  }
};

TEST_F(GemCompoundJourney, TheItemCardMergesBagGemsOnceOrAsOftenAsTheyAllow) {
  enterAs();
  openRubies();
  ASSERT_FALSE(findEvery<GemCompound>().empty());
  const uint32_t rubies = bag().getItemNum(kRuby);
  EXPECT_EQ(text("need_num"), std::to_string(rubies) + "/3");
  EXPECT_EQ(number("price"), kPrice);
  shot("equip/gem_compound");

  const uint32_t coins = balance(Property::GameCoin);
  act("btn_compound");
  EXPECT_EQ(bag().getItemNum(kRuby), rubies - kMerged);
  // The count of 61 relies on a bag that starts with 60 of these.
  EXPECT_EQ(bag().getItemNum(kRubyTwo), 61u);
  EXPECT_EQ(balance(Property::GameCoin), coins - kPrice);
  EXPECT_EQ(text("has_num"), std::to_string(rubies - kMerged));

  server().refuseNext(eMessageItem_CompoundGem_C, msg::item::eErrorcodeItem_CompoundCoinNotEnough);
  act("btn_compound_all");
  expectRefusal(msg::item::eErrorcodeItem_CompoundCoinNotEnough);
  EXPECT_EQ(bag().getItemNum(kRuby), rubies - kMerged);
  wait(1);
  act("btn_compound_all");
  // Integer division drops the remainder: 20 rubies leave 17 after the first merge, so times is 5,
  // 2 rubies stay, and the six merges have cost 3000 gold.
  const uint32_t times = (rubies - kMerged) / kMerged;
  EXPECT_EQ(bag().getItemNum(kRuby), rubies - kMerged - times * kMerged) << "every three that the bag holds";
  EXPECT_EQ(bag().getItemNum(kRubyTwo), 61u + times);
  EXPECT_EQ(balance(Property::GameCoin), coins - kPrice * (times + 1));

  // Too few left: the popup says so and sends nothing.
  const int sent = server().countRequests(eMessageItem_CompoundGem_C);
  act("btn_compound");
  EXPECT_TRUE(showsText("not have enough of these"));
  EXPECT_EQ(server().countRequests(eMessageItem_CompoundGem_C), sent);
}

}  // namespace
}  // namespace velmora
