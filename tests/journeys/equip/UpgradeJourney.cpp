/*
 * Upgrades a purple sword to gold in the workshop and follows the new power to the places that
 * show it: the workshop, the hero page, the hero list and the item's card. The panels lie on each
 * other, so the long test closes them one by one and reads the power that appears beneath. The two
 * shorter tests cover a push that arrives between the answer and the result, and a refusal
 * followed by a second try.
 */
#include "Classes/app/PanelType.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "Classes/view/equip/panel/EquipPanel.h"
#include "Classes/view/hero/equip/HeroEquip.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"
#include "lumo/widget/Label.h"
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
    ASSERT_TRUE(waitFor("btn_enhance"));
    tapText("Upgrade");
    waitFor("btn_upgrade");
    settle();
  }
  uint32_t held(uint32_t cid) { return bag().getItemNum(cid); }
  // Null while the workshop is not open, which the tests also use to check that it has closed.
  EquipPanel* workshop() { return dynamic_cast<EquipPanel*>(views().getPanel(PanelType::Equip)); }
  HeroCellEx* cellOf(uint32_t heroId) {
    for (HeroCellEx* cell : findEvery<HeroCellEx>()) {
      if (cell->getHeroID() == heroId) return cell;
    }
    return nullptr;
  }
  /// The power line of the tab.
  uint32_t shownPiecePower() {
    // Names and values are two separate lists, paired by their index. Both searches stay within
    // the workshop, as other open panels can have attribute lines too.
    const auto names = findAll("attr_name", workshop());
    const auto values = findAll("attr_value", workshop());
    for (size_t i = 0; i < std::min(names.size(), values.size()); ++i) {
      const auto* name = dynamic_cast<const lumo::Label*>(names[i]);
      const auto* value = dynamic_cast<const lumo::Label*>(values[i]);
      // The leading zero keeps std::stoul from throwing on an empty label: an empty text gives 0,
      // and "01234" still gives 1234.
      if (name && value && name->getString() == "Power") return std::stoul("0" + value->getString());
    }
    ADD_FAILURE() << "no line of power";
    return 0;
  }
  /// Pages through the hero list to the hero's cell.
  HeroCellEx* listed(uint32_t heroId) {
    // Stops as soon as the hero's cell is there, when the right arrow hides on the last page, or
    // after ten pages. The cell is searched once more at the end, so a hero that is not listed
    // gives null.
    for (int page = 0; page < 10 && !cellOf(heroId) && shows("btn_arrow_right"); ++page) {
      tap("btn_arrow_right");
      wait(1);
    }
    return cellOf(heroId);
  }
};

TEST_F(UpgradeJourney, UpgradingFromTheHeroPageShowsTheSamePowerOnPieceHeroAndList) {
  wear({kSword, kPlate, kCrown, kBoots, kRing});
  enterAs();
  open(PanelType::Hero);
  settle();
  tap(listed(kLeader));
  settle();
  // This pointer is used again after the workshop closes, so the hero page has to stay open
  // beneath it.
  auto* page = dynamic_cast<HeroOperatePanel*>(views().getPanel(PanelType::HeroOperate));
  ASSERT_NE(page, nullptr);
  const auto equipment = findEvery<HeroEquip>();
  ASSERT_FALSE(equipment.empty());
  act(find("btn_upgrade", equipment.front()));
  ASSERT_NE(workshop(), nullptr) << "the hero page opens the workshop";
  tapText("Upgrade");
  ASSERT_TRUE(waitFor("btn_upgrade"));
  settle();
  shot("equip/upgrade");

  EquipmentItemVO* sword = piece(kSword);
  ASSERT_TRUE(sword);
  const uint64_t swordId = sword->getEntityID();
  // The text is the amount held, a slash and the amount needed, such as "35/10".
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
  // Quality 5 is gold; the sword starts at 4, as the refusal test below checks.
  EXPECT_EQ(sword->getQuality(), 5u);
  EXPECT_EQ(savedPiece(swordId).base().quality(), 5u);
  EXPECT_EQ(savedPiece(swordId).base().baseid(), sword->getCid());
  EXPECT_EQ(balance(Property::GameCoin), coins - kGoldPrice) << "the server charges what the tab showed";
  EXPECT_EQ(held(kGoldMaterial), materials - kGoldNeeds);
  tap("btn_ok");
  wait(1.0f);

  EXPECT_GT(leaderPower(), before);
  EXPECT_EQ(number("labelPower"), leaderPower()) << "the workshop shows the hero's new power";
  EXPECT_EQ(shownPiecePower(), sword->getPower()) << "the piece's power line";
  // The search is limited to the workshop because the hero page beneath has a button of the same
  // name.
  EXPECT_EQ(find("btn_upgrade", workshop()), nullptr) << "a gold piece has no further quality";
  EXPECT_NE(find("full_level", workshop()), nullptr);
  shot("equip/upgraded");

  act("btn_back");
  ASSERT_EQ(workshop(), nullptr);
  EXPECT_EQ(number("label_power", page), leaderPower()) << "the hero page";
  // The first btn_back closed the workshop and this one closes the hero page, which leaves the
  // list. listed() then pages to the leader again.
  act("btn_back");
  EXPECT_EQ(number("label_power", listed(kLeader)), leaderPower()) << "the hero list";

  // The card of the worn piece shows the power that the hero counts.
  open(PanelType::EquipmentInfo, ValueMap{{"itemID", std::to_string(swordId)}});
  ASSERT_TRUE(waitFor("btn_operator"));
  settle();
  EXPECT_EQ(number("header_value2"), sword->getPower());
  shot("equip/info");
}

TEST_F(UpgradeJourney, APushJustAfterTheReplyStillOpensTheResult) {
  wear({kSword});
  enterAs();
  openUpgradeTab();
  const uint64_t swordId = piece(kSword)->getEntityID();
  tap("btn_upgrade");
  waitForAnswers();
  // The push is sent once the upgrade is answered and before the result has been waited for. If
  // the result depended on the upgrade's answer being the latest message, it would not open.
  pushGold();
  EXPECT_TRUE(waitFor("btn_ok")) << "the result opens";
  const EquipmentItemVO* sword = bag().getEquipment(swordId);
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->getQuality(), 5u);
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

  // The price is taken from the same coins as before the refusal, so this also shows that the
  // refused try cost nothing.
  act("btn_upgrade");
  ASSERT_TRUE(waitFor("btn_ok")) << "the next try goes through";
  EXPECT_EQ(balance(Property::GameCoin), coins - kGoldPrice);
}

}  // namespace
}  // namespace velmora
