/*
 * Presses the hero page's equip button and compares three views of the result: the items the
 * server has saved as worn, the cells that show a worn piece, and the places for which the
 * client's rules still offer something. The first test follows these counts through a burst with
 * one refusal, a second press and a press with nothing left to do, then loads one cell by hand
 * with made-up gem lists. The second enters as a fresh role and taps a locked slot and an empty
 * one.
 */
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/dataInfo/item/DressInfo.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "Classes/view/hero/equip/HeroEquip.h"
#include "Classes/view/hero/equip/HeroEquipCell.h"
#include "item.pb.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

class EquipJourney : public HeroJourney {
 protected:
  /// The slots that the server says the hero wears something in.
  size_t savedWorn(uint32_t heroId) {
    // Reads the veteran's save whichever account has entered, so it cannot count for the newcomer.
    const test::SavedPlayer saved = server().player(kVeteran);
    return std::ranges::count_if(saved.items(), [heroId](const auto& item) {
      return (item.has_equip() && item.equip().heroid() == heroId) ||
             (item.has_trump() && item.trump().heroid() == heroId);
    });
  }
  size_t shownWorn() {
    return std::ranges::count_if(findEvery<HeroEquipCell>(), [](const HeroEquipCell* cell) {
      return cell->getState() == HeroEquipCell::State::Worn;
    });
  }
  size_t fitting(uint32_t heroId) {
    // A place whose entry is null has nothing to offer. The count falls as pieces go on, so it
    // measures what is still to gain, not what is worn.
    return std::ranges::count_if(dressRules().getTopEquips(heroId),
                                 [](const auto& slot) { return slot.second != nullptr; });
  }
  void equipBest() {
    act("btn_one_key_equip");
    wait(1.5f);  // the slots are shown again one after another
  }
};

TEST_F(EquipJourney, OneKeyEquipDressesEachSlotThatAFreeItemFitsAndARefusalLeavesThePageWorking) {
  enterAs();
  const uint32_t heroId = heroes().getHeroList().front()->getHeroId();
  ASSERT_NE(openHero(heroId), nullptr);
  waitFor("btn_one_key_equip");
  const size_t slots = fitting(heroId);
  // With a single slot the refusal would leave slots - 1 = 0, and the checks below could not show
  // that the other requests went through.
  ASSERT_GE(slots, 2u) << "the veteran's bag holds a piece for several slots";
  ASSERT_EQ(savedWorn(heroId), 0u);
  EXPECT_EQ(findEvery<HeroEquipCell>().size(), 6u);
  EXPECT_TRUE(showsText("Something fits"));
  shot("hero/equip_empty");

  // One request of the burst is refused; the others dress, and the page shows them.
  server().refuseNext(eMessageItem_Dress_C, msg::item::eErrorcodeItem_DressLVNotEnough);
  tap("btn_one_key_equip");
  expectRefusal(msg::item::eErrorcodeItem_DressLVNotEnough);
  waitForAnswers();
  wait(1.5f);
  // With four slots, for example, three are saved, three are shown as worn, and one is still
  // offered by the rules.
  EXPECT_EQ(savedWorn(heroId), slots - 1);
  EXPECT_EQ(shownWorn(), slots - 1);
  EXPECT_EQ(fitting(heroId), 1u);

  // The page still answers: the last slot is dressed, and then there is nothing better.
  equipBest();
  EXPECT_EQ(savedWorn(heroId), slots);
  EXPECT_EQ(shownWorn(), slots);
  shot("hero/equip_worn");
  // Counted before the press, so that an equal count afterwards proves that no dress request was
  // sent.
  const int requests = server().countRequests(eMessageItem_Dress_C);
  act("btn_one_key_equip");
  EXPECT_TRUE(showsText("Nothing better"));
  EXPECT_EQ(server().countRequests(eMessageItem_Dress_C), requests);

  // The gem holes: a slot shown again keeps nothing of the gems it showed before.
  HeroEquipCell* weapon = nullptr;
  for (HeroEquipCell* cell : findEvery<HeroEquipCell>()) {
    if (cell->getPlace() == 1) weapon = cell;
  }
  ASSERT_NE(weapon, nullptr);
  auto* worn = dynamic_cast<EquipmentItemVO*>(dressRules().getHeroEquipments(heroId).at(1));
  ASSERT_NE(worn, nullptr);
  const auto gem = static_cast<uint32_t>(cfgRows<ItemGemCfg>().front()->getId());
  worn->getGems() = {gem, gem, gem};
  weapon->load(worn, heroId, 1);
  EXPECT_TRUE(find("slot_3", weapon));
  // Two entries on the cell that has just shown three: slot_3 was found a moment ago, so its
  // absence now proves that a load clears what the one before it drew.
  worn->getGems() = {88888, 99999};
  weapon->load(worn, heroId, 1);
  EXPECT_TRUE(find("slot_1", weapon)) << "an open hole";
  EXPECT_FALSE(find("slot_2", weapon)) << "a hole not opened";
  EXPECT_FALSE(find("slot_3", weapon)) << "a hole that the item does not have";
}

TEST_F(EquipJourney, ANewcomersSlotsTellWhereToFindAPieceAndWhenTheTreasuresOpen) {
  static constexpr const char* kNewcomer = "newcomer";
  server().createRole(kNewcomer);
  enterAs(kNewcomer);
  const uint32_t heroId = heroes().getHeroList().front()->getHeroId();
  ASSERT_NE(openHero(heroId), nullptr);
  waitFor("btn_one_key_equip");
  wait(2);  // the figure, which nothing has shown before, loads on a worker
  shot("hero/equip_newcomer");

  HeroEquipCell* empty = nullptr;
  std::vector<HeroEquipCell*> locked;
  for (HeroEquipCell* cell : findEvery<HeroEquipCell>()) {
    if (cell->getState() == HeroEquipCell::State::NothingFits && !empty) empty = cell;
    if (cell->getState() == HeroEquipCell::State::Locked) locked.push_back(cell);
  }
  ASSERT_EQ(locked.size(), 2u) << "the treasures wait for the account's level";
  EXPECT_EQ(text("open_level", locked.front()), "12");
  // The locked slot is tapped before the empty one. In the other order the origin panel would be
  // open already, and its staying closed could not be checked.
  tap(find("item_icon", locked.front()));
  settle();
  EXPECT_FALSE(isOpen(PanelType::ItemOrigin));

  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(showsText("Nothing fits"));
  tap(find("item_icon", empty));
  EXPECT_TRUE(waitForPanel(PanelType::ItemOrigin));
}

}  // namespace
}  // namespace velmora
