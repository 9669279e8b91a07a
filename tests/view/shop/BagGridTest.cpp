#include <gtest/gtest.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/shop/bag/BagItemInfo.h"
#include "Classes/view/shop/bag/BagItemList.h"
#include "itemtype.pb.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

class BagGridTest : public testing::Test {
 protected:
  // Rows of the game's tables.
  static constexpr uint32_t kPurse = 1011;    ///< stacks of twenty; use and sell
  static constexpr uint32_t kTopRuby = 5108;  ///< sell and merge
  static constexpr uint32_t kTeapot = 1021;   ///< sell only

  BagGridTest() {
    game_.launchBare();
    bag().clear();
  }

  void give(uint64_t entityId, uint32_t cid, uint32_t count, uint32_t place = kPlaceBag) {
    msg::item::ItemDetailInfo record;
    auto& base = *record.mutable_base();
    base.set_entityid(entityId);
    base.set_baseid(cid);
    base.set_count(count);
    base.set_place(place);
    base.set_quality(1);
    bag().parseItemInfo(record);
  }

  static std::vector<uint32_t> counts(const BagItemList& list) {
    std::vector<uint32_t> counts;
    for (const auto& entry : list.getEntries()) counts.push_back(entry.count);
    return counts;
  }

  test::Game game_;
};

TEST_F(BagGridTest, ItemsSplitIntoStacksAndTheGridFillsWholeRows) {
  give(7, kPurse, 45);
  give(3, kTeapot, 2);
  give(9, kTeapot, 1, kPlaceWorn);
  BagItemList* list = BagItemList::create();
  ASSERT_NE(list, nullptr);
  std::vector<uint32_t> stacks = counts(*list);
  stacks.resize(4);
  EXPECT_EQ(stacks, (std::vector<uint32_t>{20, 20, 5, 2})) << "by config id; what is worn is left out";
  EXPECT_EQ(list->getEntries().size(), 20u);

  give(7, kPurse, 20 * 21 + 1);
  list->load(true);
  EXPECT_EQ(list->getEntries().size(), 24u) << "23 stacks fill six rows";
  list->load(BagMenuTypeEnum::Gem, false);
  EXPECT_EQ(counts(*list), std::vector<uint32_t>(20, 0));
}

TEST_F(BagGridTest, ACountBeyondTheBagFillsItsPlacesAndNoMore) {
  constexpr uint32_t kDawnblade = 60101;  // one to a place
  give(4, kTeapot, 3);
  give(5, kDawnblade, std::numeric_limits<uint32_t>::max());
  BagItemList* list = BagItemList::create();
  ASSERT_NE(list, nullptr);
  const std::vector<uint32_t> stacks = counts(*list);
  EXPECT_EQ(stacks.size(), 1000u);
  EXPECT_EQ(std::ranges::count(stacks, 1u), 1000 - 1);
  EXPECT_EQ(stacks.front(), 3u) << "what sorts first keeps its place";

  // The tabs share the places; one that the flood does not touch is as before.
  list->load(BagMenuTypeEnum::Material, false);
  EXPECT_EQ(counts(*list).front(), 3u);
  EXPECT_EQ(list->getEntries().size(), 20u);
}

TEST_F(BagGridTest, TheCardOffersTheButtonsOfItsItemInFlagOrder) {
  give(1, kTopRuby, 3);
  give(2, kTeapot, 1);
  BagItemInfo* card = BagItemInfo::create();
  ASSERT_NE(card, nullptr);
  game_.scene().addChild(card);
  const auto buttons = [&] {
    std::vector<std::string> ids;
    for (const lumo::Widget* button : card->find("operate_bottom")->getWidgetChildren()) ids.push_back(button->getId());
    return ids;
  };
  card->load(bag().getItemForEntityID(1), BagItemInfo::TopType::Count, BagItemInfo::CenterType::Description,
             BagItemInfo::BottomType::Bag);
  EXPECT_EQ(buttons(), (std::vector<std::string>{"bag_4", "bag_8"}));
  EXPECT_EQ(game_.text("header_value1"), "3");
  card->load(bag().getItemForEntityID(2), BagItemInfo::TopType::Count, BagItemInfo::CenterType::Description,
             BagItemInfo::BottomType::Bag);
  EXPECT_EQ(buttons(), std::vector<std::string>{"bag_4"});
  EXPECT_EQ(BagItemInfo::log2(16), 4u);
  EXPECT_EQ(BagItemInfo::log2(0), 0u);
}

TEST_F(BagGridTest, TheCardFollowsItsItemThroughAFullBagUpdate) {
  give(1, kPurse, 3);
  BagItemInfo* card = BagItemInfo::create();
  ASSERT_NE(card, nullptr);
  game_.scene().addChild(card);
  card->load(bag().getItemForEntityID(1), BagItemInfo::TopType::Count, BagItemInfo::CenterType::Description,
             BagItemInfo::BottomType::Bag);
  ASSERT_EQ(game_.text("header_value1"), "3");

  // A full bag update makes new objects for the same entity ids, and others may take the old ones' place.
  bag().clear();
  give(2, kTeapot, 1);
  give(1, kPurse, 5);
  card->updateItem();
  EXPECT_EQ(game_.text("header_value1"), "5");
  EXPECT_EQ(card->getItem(), bag().getItemForEntityID(1));

  bag().clear();
  card->updateItem();
  EXPECT_EQ(card->getItem(), nullptr) << "the card lets go of an item that is gone";
}

TEST_F(BagGridTest, ALockedGemHoleSaysWhatOpensIt) {
  // The game's own holes: the second opens by enhancement alone, the third by enhancement or VIP.
  EXPECT_EQ(BagItemInfo::getSlotOpenInfo(1), "Enhance to 10 to open");
  EXPECT_EQ(BagItemInfo::getSlotOpenInfo(2), "Enhance to 20 or reach VIP 3 to open");

  // A hole that no enhancement opens names the first VIP level in the table that does.
  ASSERT_TRUE(CfgMgr::getInstance()->getXmlMgr()->parseTable(
      "Vip.xml", "<table><row level='16' holesopen='[0,0,0,1]'/><row level='17' holesopen='[0,0,0,1]'/></table>"));
  EXPECT_EQ(BagItemInfo::getSlotOpenInfo(3), "Reach VIP 16 to open");
}

}  // namespace
}  // namespace velmora
