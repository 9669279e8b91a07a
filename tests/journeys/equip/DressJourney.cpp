/*
 * Plays the veteran's dealings with worn pieces and treasures: filling, replacing and emptying the
 * weapon slot, compounding shards, and the panel that shows a forging result. Each journey enters
 * the game, acts through the controls, then compares the screen with the client's model or the
 * server's saved player. Amounts are read before an action and compared as differences, so the
 * tests do not depend on what the veteran starts with. Cells are searched for again after a list
 * is reopened.
 */
#include "Classes/app/PanelType.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/info/DressItemCell.h"
#include "Classes/view/equip/selector/EquipResult.h"
#include "Classes/view/hero/equip/HeroEquipCell.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/shop/bag/BagItemList.h"
#include "tests/journeys/equip/ForgeJourney.h"

namespace velmora {
namespace {

class DressJourney : public ForgeJourney {
 protected:
  /// Thirty of these and 20000 gold make one Dragon Heart.
  static constexpr uint32_t kHeartShard = 3003;
  static constexpr uint32_t kDragonHeart = 7002;
  static constexpr uint32_t kShardsEach = 30;
  static constexpr uint32_t kShardPrice = 20000;

  uint32_t held(uint32_t cid) { return bag().getItemNum(cid); }
  // Looks only from the page now shown towards the right, at most ten pages, and gives nullptr if
  // the hero is on none of them.
  HeroCellEx* listed(uint32_t heroId) {
    for (int page = 0; page < 10; ++page) {
      for (HeroCellEx* cell : findEvery<HeroCellEx>()) {
        if (cell->getHeroID() == heroId) return cell;
      }
      // Without a right arrow there is no further page.
      if (!shows("btn_arrow_right")) break;
      tap("btn_arrow_right");
      wait(1);
    }
    return nullptr;
  }
  /// The leader's page, at the slot of the weapon.
  HeroEquipCell* weaponSlot() {
    for (HeroEquipCell* cell : findEvery<HeroEquipCell>()) {
      if (cell->getPlace() == kWeaponPlace) return cell;
    }
    return nullptr;
  }
  // Asks the client's model, not the screen, and gives the kind of the piece or 0 for an empty
  // slot. Hero and place are both compared, because the dictionary also holds pieces that are not
  // on the leader.
  uint32_t weaponOfLeader() {
    for (const auto& [id, item] : bag().getDict()) {
      const auto* worn = dynamic_cast<const DressItemVO*>(item.get());
      if (worn && worn->getHeroID() == kLeader && worn->getDressPlace() == kWeaponPlace) return worn->getCid();
    }
    return 0;
  }
};

TEST_F(DressJourney, AnEmptySlotIsFilledFromTheListAndTheCardReplacesAndTakesOff) {
  enterAs();
  open(PanelType::Hero);
  wait(0.5f);
  tap(listed(kLeader));
  wait(0.5f);
  ASSERT_TRUE(weaponSlot());
  // The search starts inside the weapon's cell, so the icon of another slot cannot be taken for
  // it.
  tap(find("item_icon", weaponSlot()));
  ASSERT_TRUE(waitFor("grid_view")) << "an empty slot opens the list of what fits";
  wait(0.5f);
  shot("equip/dress_list");
  std::vector<DressItemCell*> cells = findEvery<DressItemCell>();
  ASSERT_GE(cells.size(), 2u);
  // A tap on a cell of this list wears the piece at once, with no button to confirm it.
  act(cells.front());
  const uint32_t first = weaponOfLeader();
  ASSERT_NE(first, 0u) << "the best weapon is worn";

  tap(find("item_icon", weaponSlot()));
  ASSERT_TRUE(waitFor("btn_show_replace")) << "a filled slot opens the card";
  wait(0.5f);
  tap("btn_show_replace");
  ASSERT_TRUE(waitFor("btn_replace"));
  wait(0.5f);
  shot("equip/replace");
  // No other piece has been picked yet, so the button answers with a text and the weapon stays as
  // it is.
  tap("btn_replace");
  EXPECT_TRUE(waitForText(forge::text("label", "equipIsSelf"), 2)) << "the hero already wears it";
  // This list belongs to the replacing panel. The cells found earlier were those of the first list
  // and must not be used again.
  cells = findEvery<DressItemCell>();
  ASSERT_GE(cells.size(), 2u);
  tap(cells[1]);
  wait(0.3f);
  act("btn_replace");
  const uint32_t second = weaponOfLeader();
  EXPECT_NE(second, first);
  EXPECT_NE(second, 0u);

  // The id is noted while the piece is still worn: afterwards weaponOfLeader gives 0, and the
  // server's copy is looked up by entity id, not by kind.
  uint64_t wornId = 0;
  for (const auto& [id, item] : bag().getDict()) {
    if (item->getCid() == second) wornId = id;
  }
  tap(find("item_icon", weaponSlot()));
  ASSERT_TRUE(waitFor("btn_demount"));
  wait(0.5f);
  act("btn_demount");
  EXPECT_EQ(weaponOfLeader(), 0u);
  EXPECT_EQ(savedPiece(wornId).base().place(), kPlaceBag);
}

TEST_F(DressJourney, ShardsCompoundOnceAndThenAllThatThePurseAllows) {
  enterAs();
  open(PanelType::Bag);
  ASSERT_TRUE(waitFor("item_gridview"));
  BagItemCell* shards = nullptr;
  // The shards may lie below the visible part of the bag, so it is swiped upwards until their cell
  // is found, for six rounds at most.
  for (int page = 0; page < 6 && !shards; ++page) {
    for (BagItemCell* cell : findEvery<BagItemCell>()) {
      if (const BaseItemVO* item = cell->getItem(); item && item->getCid() == kHeartShard) shards = cell;
    }
    if (!shards) swipe("item_gridview", {0, 400});
    wait(0.5f);
  }
  ASSERT_TRUE(shards);
  tap(shards);
  wait(0.5f);
  tap("bag_16");
  ASSERT_TRUE(waitFor("btn_compound"));
  wait(0.5f);
  shot("equip/treasure_compound");
  const uint32_t shardsHeld = held(kHeartShard);
  const uint32_t hearts = held(kDragonHeart);
  const uint32_t coins = balance(Property::GameCoin);
  EXPECT_EQ(text("need_num"), std::to_string(shardsHeld) + "/" + std::to_string(kShardsEach));
  EXPECT_EQ(number("price"), kShardPrice);

  // The refusal is set before the tap and holds for one request. Nothing may be spent by it, and
  // the same button must work right after.
  server().refuseNext(eMessageItem_CompoundEquip_C, msg::item::eErrorcodeItem_CompoundEquipSuiNot);
  tap("btn_compound");
  waitForAnswers();
  expectRefusal(msg::item::eErrorcodeItem_CompoundEquipSuiNot);
  EXPECT_EQ(held(kHeartShard), shardsHeld);

  act("btn_compound");
  EXPECT_EQ(held(kHeartShard), shardsHeld - kShardsEach);
  EXPECT_EQ(held(kDragonHeart), hearts + 1);
  EXPECT_EQ(balance(Property::GameCoin), coins - kShardPrice);
  EXPECT_EQ(text("need_num"), std::to_string(shardsHeld - kShardsEach) + "/" + std::to_string(kShardsEach));

  act("btn_compound_all");
  // Whole division leaves the rest unspent. With 95 shards at first, 65 remain after the single
  // compound, 65 / 30 gives 2 more hearts, and 60000 gold is spent in all. The count comes from
  // the shards alone, so the veteran's gold has to cover it.
  const uint32_t times = (shardsHeld - kShardsEach) / kShardsEach;
  EXPECT_EQ(held(kDragonHeart), hearts + 1 + times);
  EXPECT_EQ(balance(Property::GameCoin), coins - kShardPrice * (1 + times));
}

TEST_F(DressJourney, AForgingResultCountsItsRowsBeforeItsButtonShows) {
  wear({kSword});
  enterAs();
  uint64_t swordId = 0;
  for (const auto& [id, item] : bag().getDict()) {
    if (item->getCid() == kSword) swordId = id;
  }
  int closed = 0;
  // Nothing is forged here: the states before and after are handed to the panel, and differ only
  // in the level, 1 and 5. The callback holds a reference to the counter, so the panel has to be
  // closed before the test ends.
  EquipResult::showResult({swordId, kSword, 1, 4}, {swordId, kSword, 5, 4}, [&closed] { ++closed; });
  wait(0.5f);
  EXPECT_FALSE(shows("btnClose")) << "the button waits for the rows";
  ASSERT_TRUE(waitFor("btnClose", 4));
  wait(0.5f);
  EXPECT_EQ(text("level1"), "1");
  EXPECT_EQ(text("level2"), "5");
  EXPECT_EQ(text("attr1Title1"), "Attack");
  EXPECT_GT(number("power2"), number("power1"));
  shot("equip/forge_result");
  tap("btnClose");
  wait(1.0f);
  EXPECT_FALSE(shows("btnClose"));
  // Closing reports back exactly once.
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace velmora
