/*
 * Plays the soul panel against the test server, from a role whose save is set up with enough stars
 * and no soul. Both tests start on the open panel and press the same button, then compare what the
 * client shows with what the server has saved. One follows successful activations, a refusal by
 * the server and a shortage of stars; the other cuts the socket before the request.
 */
#include "Classes/comm/transport/Socket.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/hero/soul/SoulPanel.h"
#include "lumo/widget/Button.h"
#include "role.pb.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

class SoulJourney : public HeroJourney {
 protected:
  static constexpr uint32_t kStars = 20;  // enough for the first six souls, which need 3 stars more each

  // The save is edited before enterAs(), so the session begins with these values.
  void SetUp() override {
    server().createRole(kVeteran);
    server().edit(kVeteran, [](test::SavedPlayer& saved) {
      (*saved.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::LevelStars)] = kStars;
      saved.set_soul(0);
    });
    enterAs();
    open(PanelType::Formation);
    EXPECT_TRUE(find<ArtFontBtn>("btn_soul")->isRedTipsShown()) << "a soul can be activated";
    act("btn_soul");
    waitForPanel(PanelType::Soul);
    wait(1);
  }
  uint32_t savedSoul() { return server().player(kVeteran).soul(); }
  void activate() {
    act("btn_activity");
    wait(2);  // the activation plays
  }
};

TEST_F(SoulJourney, SoulsActivateInTurnARefusalLeavesTheButtonReadyAndTooFewStarsAskNothing) {
  shot("soul/panel");
  EXPECT_EQ(text("start_text"), "20/3");
  EXPECT_TRUE(shows("hp_value"));
  EXPECT_FALSE(shows("btn_last")) << "the first page";

  activate();
  EXPECT_EQ(savedSoul(), 1u);
  EXPECT_EQ(souls().getSoulID(), 1u);
  EXPECT_EQ(text("start_text"), "20/6");
  shot("soul/activated");

  // Set before the tap, so that this request meets the refusal; the saved soul stays 1, which is
  // why the loop below starts at 2.
  server().refuseNext(eMessageRole_ActivateSoul_C, msg::role::eErrorcodeRole_SoulNotMaterial);
  tap("btn_activity");
  expectRefusal(msg::role::eErrorcodeRole_SoulNotMaterial);
  wait(1);
  EXPECT_EQ(savedSoul(), 1u);
  ASSERT_TRUE(find<lumo::Button>("btn_activity")->isEnabled()) << "the refusal answers the request";

  const SoulCfg* sixth = cfgRow<SoulCfg>(6);
  ASSERT_TRUE(sixth && sixth->getReward().size() >= 2);
  // The reward holds the item's id at index 0 and its amount at index 1, hence the size check
  // above. The count is taken before the loop, so the difference covers souls 2 to 6.
  const uint32_t rewardItem = sixth->getReward()[0];
  const int rewardsHeld = bag().getItemNum(rewardItem);
  for (uint32_t soul = 2; soul <= 6; ++soul) {
    activate();
    EXPECT_EQ(savedSoul(), soul);
  }
  wait(1);
  shot("soul/next_section");
  EXPECT_EQ(souls().getSelectSoul(), 2);
  EXPECT_EQ(bag().getItemNum(rewardItem), rewardsHeld + sixth->getReward()[1]) << "the sixth soul gives its item";
  EXPECT_EQ(text("start_text"), "20/21") << "the panel has moved on to the second section";
  EXPECT_TRUE(shows("btn_last"));

  // Stars are compared, not spent: the sixth soul needs 18 of the 20, the seventh 21. An unchanged
  // request count shows that the client itself stops the tap.
  const int requests = server().countRequests(eMessageRole_ActivateSoul_C);
  tap("btn_activity");
  EXPECT_TRUE(waitForText("more story stars", 2));
  wait(1);
  EXPECT_EQ(server().countRequests(eMessageRole_ActivateSoul_C), requests);
  EXPECT_EQ(savedSoul(), 6u);

  // Back on the formation, the soul button no longer calls.
  tap("btn_back");
  wait(1);
  EXPECT_FALSE(find<ArtFontBtn>("btn_soul")->isRedTipsShown());
}

TEST_F(SoulJourney, AnActivationThatCannotLeaveKeepsTheButtonReady) {
  ASSERT_NE(Socket::existing(), nullptr);
  Socket::existing()->exeDisconnect();  // unnoticed, so that nothing but the request can tell
  tap("btn_activity");
  wait(1);
  EXPECT_TRUE(find<lumo::Button>("btn_activity")->isEnabled()) << "no answer is on its way";
  EXPECT_EQ(savedSoul(), 0u);
}

}  // namespace
}  // namespace velmora
