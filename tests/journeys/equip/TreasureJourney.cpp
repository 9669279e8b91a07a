/*
 * Plays the treasure tabs of the workshop with a ring worn by the leader: feeding it, awakening it
 * and returning the awakening. openTreasureTabs prepares the role, enters and selects the ring's
 * slot, and openAwakening changes to the second tab, so they are called in that order. Prices,
 * gains and materials are read from the tab before a request is sent and compared afterwards with
 * the client's ring, the saved piece and the balance.
 */
#include "Classes/app/PanelType.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "tests/journeys/equip/ForgeJourney.h"

namespace velmora {
namespace {

class TreasureJourney : public ForgeJourney {
 protected:
  /// What the first awakening of the ring takes, and what its return costs in diamonds.
  static constexpr uint32_t kWakeStone = 2041;
  // The first awakening takes two of these and one kWakeStone.
  static constexpr uint32_t kWakeDust = 2042;
  static constexpr uint32_t kFirstWakePrice = 10000;
  static constexpr uint32_t kFirstReturnPrice = 10;

  // The return type has to be void, since ASSERT_TRUE leaves the method it stands in with a plain
  // return. A failure here is recorded and ends this helper, but does not by itself end the test
  // that called it.
  void openTreasureTabs() {
    wear({kRing});
    enterAs();
    open(PanelType::Equip);
    ASSERT_TRUE(waitFor("item7"));
    tap("item7");
    ASSERT_TRUE(waitFor("btnAutoFill"));
    settle();
  }
  // Searches the client's bag by base id and gives null when no ring is there. Callers that keep a
  // ring across a request hold its entity id instead of the pointer.
  TreasureItemVO* ring() {
    for (const auto& [id, item] : bag().getDict()) {
      if (item->getCid() == kRing) return dynamic_cast<TreasureItemVO*>(item.get());
    }
    return nullptr;
  }
  uint32_t held(uint32_t cid) { return bag().getItemNum(cid); }
  void openAwakening() {
    tapText("Awaken");
    ASSERT_TRUE(waitFor("btn_awake"));
    settle();
  }
};

TEST_F(TreasureJourney, FeedingAwakeningAndReturningDoWhatThePreviewShows) {
  openTreasureTabs();
  shot("equip/treasure_upgrade");
  TreasureItemVO* treasure = ring();
  ASSERT_TRUE(treasure);
  const uint64_t ringId = treasure->getEntityID();
  const uint32_t level = treasure->getLevel();
  const uint32_t points = treasure->getRefinePoint();

  tap("itemIcon1");
  ASSERT_TRUE(waitFor("gv"));
  settle();
  shot("equip/selector");
  tap("btnClose");
  settle();
  EXPECT_FALSE(shows("btnSubmit")) << "a selector closed without a pick changes nothing";

  tap("btnAutoFill");
  wait(1.0f);
  ASSERT_TRUE(shows("btnSubmit")) << "materials are chosen";
  // The two buttons take turns: an empty selection shows btnAutoFill, a filled one shows
  // btnSubmit. The checks below use this to tell whether the selection was cleared.
  EXPECT_FALSE(shows("btnAutoFill"));
  shot("equip/treasure_preview");
  const uint32_t fed = number("labelPoint");
  const uint32_t cost = number("labelCost");
  // The label for added levels is hidden when the fed points do not reach the next level, so a
  // hidden label counts as a gain of 0.
  const uint32_t gained = shows("labelLevelAdd") ? number("labelLevelAdd") : 0;
  // With nothing fed, the comparison of the points below would hold even if the request had done
  // nothing.
  ASSERT_GT(fed, 0u);
  const uint32_t coins = balance(Property::GameCoin);

  tap("btnSubmit");
  waitForAnswers();
  wait(6.0f);
  // Looked up again by id, so that the checks read what the bag holds after the answer.
  treasure = bag().getTreasure(ringId);
  ASSERT_TRUE(treasure);
  EXPECT_EQ(treasure->getLevel(), level + gained) << "the level that the preview promised";
  // Refine points add up over the levels and are not reset by a level gained: 120 points and 300
  // fed give 420, whatever the new level.
  EXPECT_EQ(treasure->getRefinePoint(), points + fed);
  EXPECT_EQ(savedPiece(ringId).trump().level(), treasure->getLevel());
  EXPECT_EQ(balance(Property::GameCoin), coins - cost) << "the server charges what the tab showed";
  EXPECT_EQ(text("labelLevel"), std::to_string(treasure->getLevel()));
  EXPECT_TRUE(shows("btnAutoFill")) << "the selection is empty again";
  shot("equip/treasure_fed");

  openAwakening();
  shot("equip/treasure_awake");
  EXPECT_EQ(text("stuff_num_1"), std::to_string(held(kWakeStone)) + "/1");
  EXPECT_EQ(text("stuff_num_2"), std::to_string(held(kWakeDust)) + "/2");
  EXPECT_EQ(number("text_cost"), kFirstWakePrice);
  // Taken after the feeding, so that what it cost stays out of these sums.
  const uint32_t stones = held(kWakeStone);
  const uint32_t dust = held(kWakeDust);
  const uint32_t coinsBefore = balance(Property::GameCoin);
  act("btn_awake");
  ASSERT_TRUE(waitFor("btn_ok"));
  shot("equip/treasure_awake_result");
  EXPECT_TRUE(showsText("Attack+40")) << "the result's lines carry the table's own values";
  EXPECT_TRUE(showsText("Critical+300"));
  EXPECT_EQ(ring()->getAwakeLevel(), 1u);
  EXPECT_EQ(savedPiece(ringId).trump().awakelevel(), 1u);
  EXPECT_EQ(held(kWakeStone), stones - 1);
  EXPECT_EQ(held(kWakeDust), dust - 2);
  EXPECT_EQ(balance(Property::GameCoin), coinsBefore - kFirstWakePrice);
  tap("btn_ok");
  wait(1.0f);

  const uint32_t money = balance(Property::Money);
  tap("btn_return");
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  shot("equip/treasure_return");
  EXPECT_NE(text("desc_text")
                .find("Phoenix Feather \u00d71</font>,<font color='#2a9dff' size='24'>Rune Candle \u00d72</font>?"),
            std::string::npos)
      << "the materials given back follow each other with a bare comma: " << text("desc_text");
  act("btn_positive");
  EXPECT_EQ(ring()->getAwakeLevel(), 0u);
  EXPECT_EQ(held(kWakeStone), stones) << "the return gives back the materials of the level left";
  EXPECT_EQ(held(kWakeDust), dust);
  // The return is paid in diamonds, not in gold: of 500 diamonds 490 are left.
  EXPECT_EQ(balance(Property::Money), money - kFirstReturnPrice);
}

TEST_F(TreasureJourney, AnotherHeroWithoutATreasureEmptiesTheAwakening) {
  openTreasureTabs();
  openAwakening();
  ASSERT_TRUE(shows("item_current_icon"));
  // The leader can stand at either end of the hero list, where one of the arrows is hidden, so the
  // test takes the one that shows.
  tap(shows("btn_arrow_right") ? "btn_arrow_right" : "btn_arrow_left");
  settle();
  EXPECT_TRUE(showsText("wears no treasure"));
  EXPECT_FALSE(shows("item_current_icon")) << "the ring of the other hero is not shown";
  EXPECT_FALSE(shows("btn_awake"));
}

TEST_F(TreasureJourney, EachRefusedTreasureOperationLeavesItsButtonsUsable) {
  openTreasureTabs();
  const uint32_t coins = balance(Property::GameCoin);
  tap("btnAutoFill");
  settle();
  server().refuseNext(eMessageItem_TrumpUpLevel_C, msg::item::eErrorcodeItem_TrumpUpMatZero);
  tap("btnSubmit");
  waitForAnswers();
  expectRefusal(msg::item::eErrorcodeItem_TrumpUpMatZero);
  EXPECT_EQ(balance(Property::GameCoin), coins);
  tap("btnAutoFill");
  settle();
  tap("btnSubmit");
  waitForAnswers();
  wait(6.0f);
  // This test does not read the price from the tab, so it checks just that gold was spent.
  EXPECT_LT(balance(Property::GameCoin), coins) << "the next feed goes through";

  openAwakening();
  server().refuseNext(eMessageItem_TrumpAwake_C, msg::item::eErrorcodeItem_TrumpAwakeCoin);
  tap("btn_awake");
  waitForAnswers();
  expectRefusal(msg::item::eErrorcodeItem_TrumpAwakeCoin);
  EXPECT_EQ(ring()->getAwakeLevel(), 0u);
  act("btn_awake");
  ASSERT_TRUE(waitFor("btn_ok")) << "the awaken button works again";
  tap("btn_ok");
  wait(1.0f);

  // The return needs the awakening that went through above. A refusal has to leave the ring at
  // level 1, and the second try brings it back to 0.
  server().refuseNext(eMessageItem_TrumpAwakeReturn_C, msg::item::eErrorcodeItem_TrumpRAwakeCoin);
  tap("btn_return");
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  act("btn_positive");
  expectRefusal(msg::item::eErrorcodeItem_TrumpRAwakeCoin);
  EXPECT_EQ(ring()->getAwakeLevel(), 1u);
  tap("btn_return");
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  act("btn_positive");
  EXPECT_EQ(ring()->getAwakeLevel(), 0u);
}

}  // namespace
}  // namespace velmora
