#include "Classes/app/PanelType.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "tests/journeys/equip/ForgeJourney.h"

namespace velmora {
namespace {

class UpgradeJourney : public ForgeJourney {
 protected:
  /// The material and gold that take a purple piece to gold.
  static constexpr uint32_t kGoldMaterial = 2024;
  static constexpr uint32_t kGoldPrice = 50000;
  static constexpr uint32_t kGoldNeeds = 10;

  void openUpgradeTab() {
    open(PanelType::Equip);
    waitFor("btn_enhance");
    tapText("Upgrade");
    waitFor("btn_upgrade");
    wait(0.5f);
  }
  uint32_t held(uint32_t cid) { return bag().getItemNum(cid); }
};

TEST_F(UpgradeJourney, UpgradingAPieceRaisesTheSamePowerOnItemHeroAndList) {
  wear({kSword, kPlate, kCrown, kBoots, kRing});
  enterAs();
  openUpgradeTab();
  shot("equip/upgrade");
  EquipmentItemVO* sword = piece(kSword);
  ASSERT_TRUE(sword);
  const uint64_t swordId = sword->getEntityID();
  EXPECT_EQ(text("material_num"), std::to_string(held(kGoldMaterial)) + "/" + std::to_string(kGoldNeeds));
  EXPECT_EQ(number("labelCost"), kGoldPrice);
  const uint32_t coins = balance(Property::GameCoin);
  const uint32_t materials = held(kGoldMaterial);
  const uint32_t before = leaderPower();

  act("btn_upgrade");
  ASSERT_TRUE(waitFor("btn_ok"));
  wait(1.5f);
  shot("equip/upgrade_result");
  sword = bag().getEquipment(swordId);
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->getQuality(), 5u);
  EXPECT_EQ(savedPiece(swordId).base().quality(), 5u);
  EXPECT_EQ(savedPiece(swordId).base().baseid(), sword->getCid());
  EXPECT_EQ(balance(Property::GameCoin), coins - kGoldPrice) << "the server charges what the tab showed";
  EXPECT_EQ(held(kGoldMaterial), materials - kGoldNeeds);
  tap("btn_ok");
  wait(1.0f);

  EXPECT_GT(leaderPower(), before);
  EXPECT_EQ(number("labelPower"), leaderPower()) << "the workshop shows the hero's new power";
  EXPECT_FALSE(shows("btn_upgrade")) << "a gold piece has no further quality";
  EXPECT_TRUE(shows("full_level"));
  shot("equip/upgraded");

  // The card of the worn piece shows the power that the hero counts.
  open(PanelType::EquipmentInfo, ValueMap{{"itemID", std::to_string(swordId)}});
  ASSERT_TRUE(waitFor("btn_operator"));
  EXPECT_EQ(number("header_value2"), sword->getPower());
  shot("equip/info");
}

TEST_F(UpgradeJourney, ARefusedUpgradeLeavesTheButtonUsable) {
  wear({kSword});
  enterAs();
  openUpgradeTab();
  const uint32_t coins = balance(Property::GameCoin);
  server().refuseNext(eMessageItem_Upgrade_C, msg::item::eErrorcodeItem_UpgradeConfigError);
  tap("btn_upgrade");
  waitForAnswers();
  expectRefusal(msg::item::eErrorcodeItem_UpgradeConfigError);
  EXPECT_EQ(piece(kSword)->getQuality(), 4u);
  EXPECT_EQ(balance(Property::GameCoin), coins);

  act("btn_upgrade");
  ASSERT_TRUE(waitFor("btn_ok")) << "the next try goes through";
  EXPECT_EQ(balance(Property::GameCoin), coins - kGoldPrice);
}

}  // namespace
}  // namespace velmora
