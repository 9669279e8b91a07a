/*
 * Drives the VIP panel in a running client against a test server: each test enters the game, opens
 * the panel on a layer, taps its buttons and compares what shows with what the server has stored.
 * Layer 2 opens where a level's gift is claimed, layer 1 on the top-up page. An armed refusal or
 * delay hits the next request of its kind, so the tests arm the server first and only then cause
 * the request.
 */
#include "Classes/comm/requests/Role.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/view/shop/pay/PayLayers.h"
#include "Classes/view/shop/pay/PayPanel.h"
#include "lumo/widget/Label.h"
#include "role.pb.h"
#include "tests/journeys/shop/ShopJourney.h"

namespace velmora {
namespace {

class VipJourney : public ShopJourney {
 protected:
  static constexpr uint32_t kVeteranVip = 6;

  // Waits for a widget inside the panel, so it suits only a panel that stays open. The tests whose
  // gifts state is refused or delayed call open themselves.
  void openVip(int layer) {
    open(PanelType::Pay, ValueMap{{"type", layer}});
    waitFor("vip_process");
    settle();
  }
  unsigned shownLevel() { return findEvery<Vip>().at(0)->getLevel(); }
  uint32_t claimed() { return server().player(kVeteran).trade().vip_gifts(); }
};

TEST_F(VipJourney, AGiftIsClaimedOnceAndOnlyUpToTheVipLevel) {
  enterAs();
  openVip(2);
  shot("vip/level");
  EXPECT_EQ(shownLevel(), kVeteranVip);
  EXPECT_EQ(text("vip_level_title"), "VIP6");
  const auto& gift = cfgRow<VipCfg>(kVeteranVip)->getReward();
  const uint32_t firstPrize = static_cast<uint32_t>(gift.at(0).at(1));
  const uint32_t owned = bag().getItemNum(firstPrize);

  act("bnt_receive");
  wait(1);
  shot("vip/claimed");
  EXPECT_TRUE(shows("has_receive"));
  EXPECT_FALSE(shows("bnt_receive"));
  // Equality with the one bit, rather than a test of that bit, also shows that no other level's
  // gift was marked as claimed.
  EXPECT_EQ(claimed(), rules::vipGiftBit(kVeteranVip));
  EXPECT_EQ(bag().getItemNum(firstPrize), owned + gift.at(0).at(2));

  // The levels browsed run 6, 5, 6, 7, 6: a lower level's gift is still open, a higher one's is
  // locked, and coming back to 6 shows that the claim was kept.
  act("btn_last");
  EXPECT_EQ(shownLevel(), kVeteranVip - 1);
  EXPECT_TRUE(shows("bnt_receive"));
  act("btn_next");
  act("btn_next");
  EXPECT_EQ(text("can_not_receive"), "Reach VIP 7 to claim.");
  EXPECT_FALSE(shows("bnt_receive"));
  act("btn_last");
  EXPECT_TRUE(shows("has_receive")) << "claimed stays claimed";
}

TEST_F(VipJourney, TheLayersSwitchAndKeepTheLevelBrowsed) {
  enterAs();
  openVip(1);
  shot("vip/top_up");
  act("btn_pay");
  EXPECT_TRUE(showsText("not open"));
  wait(1.5f);
  act("btn_vip");
  act("btn_last");
  EXPECT_EQ(shownLevel(), kVeteranVip - 1);
  act("btn_pay");
  EXPECT_FALSE(shows("bnt_receive"));
  act("btn_vip");
  EXPECT_EQ(shownLevel(), kVeteranVip - 1);
  while (shows("btn_last")) tap("btn_last");
  // The loop above ends because the button to the previous level is hidden at level 1.
  EXPECT_EQ(shownLevel(), 1u);
  EXPECT_FALSE(shows("btn_last"));
}

TEST_F(VipJourney, ARefusedClaimIsSaidAndClosesThePanelAndTheGiftStaysClaimable) {
  enterAs();
  openVip(2);
  for (const engine::Node* child : findEvery<PayPanel>().at(0)->getChildren()) {
    if (const auto* title = dynamic_cast<const lumo::Label*>(child)) {
      EXPECT_EQ(title->getString(), "") << "a title";
    }
  }
  server().refuseNext(eMessageRole_GetVipLVReward_C, msg::role::eErrorcodeRole_VipBagNotEnough);
  act("bnt_receive");
  expectRefusal(msg::role::eErrorcodeRole_VipBagNotEnough);
  settle();
  EXPECT_FALSE(isOpen(PanelType::Pay));
  EXPECT_EQ(claimed(), 0u);
  openVip(2);
  act("bnt_receive");
  EXPECT_TRUE(shows("has_receive"));
}

TEST_F(VipJourney, ARefusalOfAnotherRequestClosesItToo) {
  enterAs();
  openVip(1);
  server().refuseNext(eMessageRole_BuyStrength_C, msg::role::eErrorcodeRole_BuyStrengthTimes);
  ASSERT_TRUE(requests::buyStrength());
  waitForAnswers();
  settle();
  EXPECT_FALSE(isOpen(PanelType::Pay));
}

TEST_F(VipJourney, WithoutTheGiftsStateThePanelClosesAndOpensAgain) {
  enterAs();
  server().refuseNext(eMessageRole_GetVipLVRewardInfo_C, msg::role::eErrorcodeRole_VipConfigError);
  open(PanelType::Pay, ValueMap{{"type", 2}});
  waitForAnswers();
  settle();
  EXPECT_FALSE(isOpen(PanelType::Pay));
  openVip(2);
  EXPECT_TRUE(shows("bnt_receive"));
}

TEST_F(VipJourney, AConnectionCutBeforeTheGiftsStateArrivesAsksAgain) {
  enterAs();
  // The answer is held back by 5 while the test waits only 0.5, so it is still outstanding when
  // the connection drops.
  server().delayNext(eMessageRole_GetVipLVRewardInfo_C, 5);
  open(PanelType::Pay, ValueMap{{"type", 2}});
  wait(0.5f);
  // Counted before the drop, so that a higher number can only come from entering again and not
  // from the first entry.
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::Pay));
  EXPECT_TRUE(shows("bnt_receive")) << "the gifts show once the connection is back: " << describe();
  act("bnt_receive");
  EXPECT_TRUE(shows("has_receive"));
  tap("btn_back");
  settle();
  EXPECT_FALSE(isOpen(PanelType::Pay));
}

}  // namespace
}  // namespace velmora
