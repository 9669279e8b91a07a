/*
 * Plays the workshop's gem tab on a sword whose holes are written into the saved role: filling
 * them, merging a gem in place, picking one off, choosing from the list and drilling down a merge
 * chain. wearSword has to run before enterAs, so that the client loads the edited sword, and
 * openGems comes after both. The tests act through the widgets of a hole and read the outcome
 * through holes(), which also compares the client with the save.
 */
#include "Classes/app/PanelType.h"
#include "Classes/comm/transport/Socket.h"
#include "Classes/view/common/widget/button/ItemIconBtn.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/gem/EquipGemList.h"
#include "Classes/view/equip/gem/EquipInsetProp.h"
#include "Classes/view/equip/gem/ForgeGemMergePanel.h"
#include "lumo/widget/Button.h"
#include "tests/journeys/equip/ForgeJourney.h"

namespace velmora {
namespace {

class GemJourney : public ForgeJourney {
 protected:
  static constexpr uint32_t kRuby = 5101;  ///< attack, of the type that the sword's first hole takes
  static constexpr uint32_t kRubyTwo = 5102;
  static constexpr uint32_t kTopRuby = 5108;

  /// The leader wears the sword at level 20, which with the veteran's VIP level opens all three holes.
  void wearSword(const std::vector<uint32_t>& holes) {
    // The sword is put on first, because the edit looks for it among the saved items and changes
    // nothing without it. The old gems are cleared since add_gems appends; the order of the vector
    // becomes the order of the holes.
    wear({kSword}, 20);
    server().edit(kVeteran, [holes](test::SavedPlayer& saved) {
      for (auto& item : *saved.mutable_items()) {
        if (item.base().baseid() != kSword) continue;
        item.mutable_equip()->clear_gems();
        for (const uint32_t hole : holes) item.mutable_equip()->add_gems(hole);
      }
    });
  }
  void openGems() {
    open(PanelType::Equip, ValueMap{{"heroid", 0}, {"itemid", 0}, {"type", 4}});
    // Waiting for this button confirms that the argument above led to the gem tab and not to
    // another one.
    waitFor("btn_auto_inset");
    settle();
  }
  // Slot 0 is the first row that findEvery gives. Null means that the row or the part within it is
  // absent, and the tests rely on this: a filled hole has a btn_item, an open one has none.
  lumo::Widget* hole(size_t slot, std::string_view part) {
    const auto rows = findEvery<EquipInsetProp>();
    return slot < rows.size() ? find(part, rows[slot]) : nullptr;
  }
  // The lists are compared whole, so a different number of holes fails as well as a different gem.
  // A mismatch is recorded without stopping the test, and the caller gets the client's list.
  std::vector<uint32_t> holes() {
    const EquipmentItemVO* sword = piece(kSword);
    const auto saved = savedPiece(sword->getEntityID()).equip().gems();
    EXPECT_EQ(std::vector<uint32_t>(saved.begin(), saved.end()), sword->getGems()) << "client and server agree";
    return sword->getGems();
  }
};

TEST_F(GemJourney, InsetMergeAndPickOffGems) {
  wearSword({kRuby, kGemHoleEmpty, kGemHoleEmpty});
  enterAs();
  openGems();
  shot("equip/inset");
  const uint32_t rubies = bag().getItemNum(kRuby);

  act("btn_auto_inset");
  wait(3);
  const std::vector<uint32_t> filled = holes();
  // Asserted rather than expected, because the lines below index up to filled[2].
  ASSERT_EQ(filled.size(), 3u);
  EXPECT_EQ(filled[0], kRuby);
  EXPECT_EQ(filled[1], 5408u) << "the best gem of the hole's type";
  EXPECT_EQ(forge::gemLevel(filled[2]), 8) << "a hole of any type takes the best gem of all";
  shot("equip/inset_filled");

  // The gem of the first hole merges where it is, with two more from the bag.
  const uint32_t coins = balance(Property::GameCoin);
  act(hole(0, "btn_item"));
  shot("equip/gem_detail");
  tap(Vec2(20, 20));
  settle();
  EXPECT_FALSE(shows("btn_drop")) << "a touch outside closes the detail";
  act(hole(0, "btn_item"));
  act("btn_merge");
  ASSERT_TRUE(isOpen(PanelType::ForgeGemMerge));
  // Two are needed from the bag and not three, as the gem in the hole is itself the third.
  EXPECT_EQ(text("text_need_num"), std::to_string(rubies) + "/2");
  shot("equip/gem_merge");
  tap(Vec2(20, 20));
  settle();
  EXPECT_FALSE(isOpen(PanelType::ForgeGemMerge)) << "a touch outside closes the merge";
  act(hole(0, "btn_item"));
  // Two buttons share this name. The first tap is on the gem's detail and opens the merge panel,
  // the second is on the panel and sends the merge.
  act("btn_merge");
  act("btn_merge");
  wait(1);
  EXPECT_FALSE(isOpen(PanelType::ForgeGemMerge)) << "the merge of the hole's gem closes the panel";
  EXPECT_EQ(holes()[0], kRubyTwo);
  EXPECT_EQ(bag().getItemNum(kRuby), rubies - 2);
  EXPECT_EQ(balance(Property::GameCoin), coins - 500) << "what the panel showed";

  // Picked off, it goes back into the bag for its price.
  const uint32_t twos = bag().getItemNum(kRubyTwo);
  act(hole(0, "btn_item"));
  act("btn_drop");
  EXPECT_TRUE(showsText("200 gold"));
  act("btn_positive");
  EXPECT_EQ(holes()[0], kGemHoleEmpty);
  EXPECT_EQ(bag().getItemNum(kRubyTwo), twos + 1);
  // Both prices are counted from the same base: of 10000 gold the merge leaves 9500 and the drop
  // 9300.
  EXPECT_EQ(balance(Property::GameCoin), coins - 500 - 200);

  // The picker offers the bag's gems of the hole's type, the best first.
  act(hole(0, "btn_frame"));
  const auto cells = findEvery<EquipGemCell>();
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front()->getCid(), kTopRuby);
  shot("equip/gem_list");
  act(cells.front());
  EXPECT_EQ(holes()[0], kTopRuby);
}

TEST_F(GemJourney, DrillingDownTheMergeChainShowsWhereFirstGemsAreFound) {
  wearSword({5103, kGemHoleEmpty, kGemHoleEmpty});
  enterAs();
  openGems();
  act(hole(0, "btn_item"));
  act("btn_merge");
  ASSERT_TRUE(isOpen(PanelType::ForgeGemMerge));
  auto* merge = dynamic_cast<ForgeGemMergePanel*>(views().getPanel(PanelType::ForgeGemMerge));
  // The chain starts with one entry, and a tap on the needed item adds the merge below it. With
  // 5103 in the hole, three taps lead down through 5103 and 5102 to 5101, which gives four
  // entries; for the last one the panel shows where the gem is found.
  for (int level = 3; level > 0; --level) act("need_item_icon");
  ASSERT_EQ(merge->getChain().size(), 4u);
  EXPECT_EQ(merge->getChain().back().target, kRuby);
  EXPECT_TRUE(shows("box_origin_list"));
  shot("equip/gem_origin");

  // A deeper merge uses bag gems only, and leaves the panel open.
  const uint32_t rubies = bag().getItemNum(kRuby);
  const uint32_t twos = bag().getItemNum(kRubyTwo);
  const auto chain = findEvery<ItemIconBtn>();
  ASSERT_EQ(chain.size(), 4u);
  // Tapping the third of the four icons cuts the chain back to three entries, so the merge of
  // rubies into kRubyTwo becomes the current one.
  act(chain[2]);
  ASSERT_EQ(merge->getChain().size(), 3u);
  EXPECT_TRUE(shows("box_info"));
  // All three gems come from the bag here, since none of them sits in a hole.
  EXPECT_EQ(text("text_need_num"), std::to_string(rubies) + "/3");
  act("btn_merge");
  wait(1);
  EXPECT_TRUE(isOpen(PanelType::ForgeGemMerge));
  EXPECT_EQ(bag().getItemNum(kRuby), rubies - 3);
  EXPECT_EQ(bag().getItemNum(kRubyTwo), twos + 1);
  EXPECT_EQ(text("text_need_num"), std::to_string(rubies - 3) + "/3");
}

TEST_F(GemJourney, RefusedGemRequestsLeaveEveryButtonUsable) {
  wearSword({kRuby, kGemHoleEmpty, kGemHoleLocked});
  enterAs();
  openGems();

  // The auto inset asks for the two unfilled holes separately. The refusal meets the first
  // request, for hole 1, while the one for hole 2 goes through.
  server().refuseNext(eMessageItem_MountGem_C, msg::item::eErrorcodeItem_MountGemNotEnough);
  act("btn_auto_inset");
  expectRefusal(msg::item::eErrorcodeItem_MountGemNotEnough);
  wait(3);
  EXPECT_EQ(holes()[1], kGemHoleEmpty);
  ASSERT_NE(holes()[2], kGemHoleEmpty) << "the other gem of the auto inset is set";
  EXPECT_FALSE(hole(1, "btn_item")) << "the refused hole stays open";
  EXPECT_TRUE(hole(2, "btn_item")) << "the refusal counts as an answer, so the filled hole is drawn";
  act("btn_auto_inset");
  wait(3);
  EXPECT_NE(holes()[1], kGemHoleEmpty) << "after a refusal the tab fills holes again";

  act(hole(0, "btn_item"));
  act("btn_merge");
  // Set up after the panel has opened, right before the tap that sends the merge. The button works
  // at the second tap without the panel being opened again.
  server().refuseNext(eMessageItem_CompoundGem_C, msg::item::eErrorcodeItem_CompoundCoinNotEnough);
  act("btn_merge");
  expectRefusal(msg::item::eErrorcodeItem_CompoundCoinNotEnough);
  EXPECT_EQ(holes()[0], kRuby);
  act("btn_merge");
  wait(1);
  EXPECT_EQ(holes()[0], kRubyTwo) << "the merge button works after a refusal";

  server().refuseNext(eMessageItem_UnmountGem_C, msg::item::eErrorcodeItem_UnmountCoinNotEnough);
  act(hole(0, "btn_item"));
  act("btn_drop");
  act("btn_positive");
  expectRefusal(msg::item::eErrorcodeItem_UnmountCoinNotEnough);
  EXPECT_EQ(holes()[0], kRubyTwo);
  wait(1);
  act(hole(0, "btn_item"));
  act("btn_drop");
  act("btn_positive");
  EXPECT_EQ(holes()[0], kGemHoleEmpty);
}

TEST_F(GemJourney, AMergeThatCannotLeaveKeepsItsButton) {
  wearSword({kRuby, kGemHoleEmpty, kGemHoleLocked});
  enterAs();
  openGems();
  act(hole(0, "btn_item"));
  act("btn_merge");
  ASSERT_TRUE(isOpen(PanelType::ForgeGemMerge));

  Socket::existing()->exeDisconnect();  // unnoticed, so that nothing but the request can tell
  tap("btn_merge");
  wait(1);
  // A button that stays disabled until an answer comes would be dead for good here, because the
  // request never left.
  EXPECT_TRUE(find<lumo::Button>("btn_merge")->isEnabled()) << "no answer is on its way";
  EXPECT_EQ(holes()[0], kRuby);
}

}  // namespace
}  // namespace velmora
