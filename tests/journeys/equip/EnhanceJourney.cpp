/*
 * Raises the level of worn pieces in the workshop and checks that the piece, the leader and the
 * server agree on the outcome. The gear and balances are edited into the saved player first, and
 * only then does the client enter, so that it loads them. Single and quick enhancement send the
 * same kind of request, which lets one refusal or one count serve for both. Other journeys cover
 * refusals, shortages found before anything is sent, a push arriving during the effect, and the
 * layout of the left block.
 */
#include "Classes/app/PanelType.h"
#include "Classes/view/equip/enhance/EquipEnhance.h"
#include "Classes/view/equip/panel/EquipLeft.h"
#include "Classes/view/equip/panel/EquipPanel.h"
#include "Classes/view/hero/equip/HeroEquip.h"
#include "Classes/view/hero/equip/HeroEquipCell.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"
#include "item.pb.h"
#include "lumo/widget/Label.h"
#include "tests/journeys/equip/ForgeJourney.h"

namespace velmora {
namespace {

class EnhanceJourney : public ForgeJourney {
 protected:
  void openWorkshop() {
    open(PanelType::Equip);
    waitFor("btn_enhance");
    wait(0.5f);
  }
  // Gives nullptr while the workshop is closed, which the tests also use to check that it was
  // left.
  EquipPanel* workshop() { return dynamic_cast<EquipPanel*>(views().getPanel(PanelType::Equip)); }
  HeroCellEx* cellOf(uint32_t heroId) {
    for (HeroCellEx* cell : findEvery<HeroCellEx>()) {
      if (cell->getHeroID() == heroId) return cell;
    }
    return nullptr;
  }
  /// Pages through the hero list to the hero's cell.
  HeroCellEx* listed(uint32_t heroId) {
    // The cell is looked up afresh on each round, since turning the page changes what is shown. If
    // the last page or the tenth turn is reached without the hero, the result is nullptr.
    for (int page = 0; page < 10 && !cellOf(heroId) && shows("btn_arrow_right"); ++page) {
      tap("btn_arrow_right");
      wait(1);
    }
    return cellOf(heroId);
  }
  /// The power of the piece in the tab's first line, which is what the model holds.
  uint32_t shownPiecePower() {
    // Names and values are separate lists of widgets, paired by their index. The shorter one sets
    // the bound, so a missing value is not read past the end.
    const auto names = findAll("prop_name");
    const auto values = findAll("prop_value");
    for (size_t i = 0; i < std::min(names.size(), values.size()); ++i) {
      const auto* name = dynamic_cast<const lumo::Label*>(names[i]);
      const auto* value = dynamic_cast<const lumo::Label*>(values[i]);
      // The leading zero makes an empty text read as 0, where stoul would otherwise throw.
      if (name && value && name->getString() == "Power") return std::stoul("0" + value->getString());
    }
    ADD_FAILURE() << "no line of power";
    return 0;
  }
};

TEST_F(EnhanceJourney, EnhancingFromTheHeroPageShowsTheSamePowerOnPieceHeroAndList) {
  wear({kSword, kPlate, kCrown, kBoots, kRing});
  enterAs();
  open(PanelType::Hero);
  wait(0.5f);
  tap(listed(kLeader));
  wait(0.5f);
  // Kept for later: the hero page stays open beneath the workshop, and its power is read again
  // once the workshop is closed.
  auto* page = dynamic_cast<HeroOperatePanel*>(views().getPanel(PanelType::HeroOperate));
  ASSERT_NE(page, nullptr);
  const auto equipment = findEvery<HeroEquip>();
  ASSERT_FALSE(equipment.empty());
  // Searched within the hero's equipment block, so that a button of the same name elsewhere is not
  // pressed.
  act(find("btn_upgrade", equipment.front()));
  ASSERT_NE(workshop(), nullptr) << "the hero page opens the workshop";
  EXPECT_EQ(workshop()->getHeroId(), kLeader);
  shot("equip/enhance");

  // The object is fetched once and read again after each enhancement, so the test also relies on
  // the client updating the piece in place.
  const EquipmentItemVO* sword = piece(kSword);
  ASSERT_TRUE(sword);
  EXPECT_EQ(workshop()->getItemId(), sword->getEntityID()) << "the first piece by slot";
  const uint32_t coins = balance(Property::GameCoin);
  // Read before the tap, because the label moves on to the price of the next level afterwards.
  const uint32_t cost = number("labelCost");
  const uint32_t before = leaderPower();
  act("btn_enhance");
  EXPECT_EQ(sword->getLevel(), 2u);
  EXPECT_EQ(savedPiece(sword->getEntityID()).equip().level(), 2u);
  EXPECT_EQ(balance(Property::GameCoin), coins - cost) << "the server charges what the tab showed";
  EXPECT_GT(leaderPower(), before);
  // The tab is compared with the model, which has to have taken over the new power from the server
  // by now.
  EXPECT_EQ(shownPiecePower(), sword->getPower());
  EXPECT_EQ(number("labelPower"), leaderPower());

  // Quick enhancement goes as far as the gold allows, up to the role's level.
  act("btn_one_key_enhance");
  // With the veteran's gold the limit met first is the role's level, not the purse.
  EXPECT_EQ(sword->getLevel(), player().getLv());
  EXPECT_EQ(savedPiece(sword->getEntityID()).equip().level(), player().getLv());
  EXPECT_EQ(shownPiecePower(), sword->getPower());
  EXPECT_EQ(number("labelPower"), leaderPower());
  shot("equip/enhanced");
  // At that limit a further press brings only the text, and the level can rise no more.
  act("btn_enhance");
  EXPECT_TRUE(showsText("beyond your own level"));

  act("btn_back");
  ASSERT_EQ(workshop(), nullptr);
  // Looked up within the page kept from before, which must have followed the change while the
  // workshop covered it.
  EXPECT_EQ(number("label_power", page), leaderPower()) << "the hero page";
  for (HeroEquipCell* cell : findEvery<HeroEquipCell>()) {
    if (cell->getPlace() == kWeaponPlace) act(find("item_icon", cell));
  }
  ASSERT_TRUE(isOpen(PanelType::EquipmentInfo)) << "the sword's card";
  EXPECT_EQ(number("header_value2"), sword->getPower()) << "the card";
  shot("equip/enhanced_card");
  // Closes from the top down: first the card, then the hero page, which brings back the list.
  act("btn_close");
  act("btn_back");
  EXPECT_EQ(number("label_power", listed(kLeader)), leaderPower()) << "the hero list";
}

TEST_F(EnhanceJourney, ARefusedEnhancementLeavesTheButtonsUsable) {
  wear({kSword});
  enterAs();
  openWorkshop();
  const EquipmentItemVO* sword = piece(kSword);
  ASSERT_TRUE(sword);
  // Set before the tap, as the server turns down the next request of this kind and then answers
  // normally again.
  server().refuseNext(eMessageItem_Enhance_C, msg::item::eErrorcodeItem_EnhanceCoinNotEnough);
  act("btn_enhance");
  expectRefusal(msg::item::eErrorcodeItem_EnhanceCoinNotEnough);
  EXPECT_EQ(sword->getLevel(), 1u);
  wait(1);
  act("btn_enhance");
  EXPECT_EQ(sword->getLevel(), 2u);

  // Quick enhancement goes out as the same message, so it is refused through the same id.
  server().refuseNext(eMessageItem_Enhance_C, msg::item::eErrorcodeItem_EnhanceVipLvNotEnough);
  act("btn_one_key_enhance");
  expectRefusal(msg::item::eErrorcodeItem_EnhanceVipLvNotEnough);
  wait(1);
  act("btn_one_key_enhance");
  // How far it goes depends on the gold and the role's level, so only a rise above 2 is asked for.
  EXPECT_GT(sword->getLevel(), 2u);
}

TEST_F(EnhanceJourney, APushJustAfterTheReplyLetsTheEffectPlayOut) {
  wear({kSword});
  enterAs();
  openWorkshop();
  // A plain tap, not act: act would wait another 1.2 seconds, and the push has to arrive while the
  // effect is still running.
  tap("btn_enhance");
  waitForAnswers();
  pushGold();
  // Still within the effect: had the push redrawn the tab, the animation would be gone by now.
  wait(0.6f);
  EXPECT_TRUE(shows("prop_anim")) << "the lines count up and flash";
  // Once the effect is over, the lines must stand at the final values and not at a step of the
  // count.
  wait(1);
  EXPECT_EQ(piece(kSword)->getLevel(), 2u);
  EXPECT_EQ(shownPiecePower(), piece(kSword)->getPower());
}

TEST_F(EnhanceJourney, WithoutGoldTheShortageDialogOpensAndNothingIsSent) {
  wear({kSword});
  // Ten gold is less than one enhancement costs. It is set before entering, so the client knows of
  // the shortage and can stop by itself.
  setBalance(Property::GameCoin, 10);
  enterAs();
  openWorkshop();
  // The count is taken first and compared afterwards, so that only a request caused by the press
  // would show.
  const int sent = server().countRequests(eMessageItem_Enhance_C);
  act("btn_enhance");
  EXPECT_TRUE(shows("btn_positive")) << "the coins-short dialog";
  EXPECT_EQ(server().countRequests(eMessageItem_Enhance_C), sent);
}

TEST_F(EnhanceJourney, QuickEnhancementBelowItsVipLevelOffersTheTopUp) {
  wear({kSword});
  // Without VIP experience the role is below VIP 1, which quick enhancement asks for. The gold is
  // left alone, so the coins dialog is not what opens here.
  setBalance(Property::VipExp, 0);
  enterAs();
  openWorkshop();
  const int sent = server().countRequests(eMessageItem_Enhance_C);
  act("btn_one_key_enhance");
  EXPECT_TRUE(showsText("opens at VIP 1"));
  EXPECT_TRUE(shows("btn_positive")) << "the top-up dialog";
  EXPECT_EQ(server().countRequests(eMessageItem_Enhance_C), sent);
}

// The hero's level and name, the power pill and the well of slots lie one below the other, each clear of the next.
TEST_F(EnhanceJourney, TheHerosNameThePowerAndTheSlotsKeepClearOfEachOther) {
  wear({kSword, kPlate, kCrown, kBoots, kRing});
  enterAs();
  openWorkshop();
  const EquipLeft* left = workshop()->getLeftBlock();
  ASSERT_NE(left, nullptr);
  const auto* name = find<lumo::Label>("labelName", left);
  const auto* level = find<lumo::Label>("level", left);
  const lumo::Widget* power = find("labelPower", left);
  const lumo::Widget* slot = find("item1", left);
  ASSERT_TRUE(name && level && power && slot) << describe();
  // The pill and the well are reached as the parents of the power label and of the first slot, so
  // moving either into another container changes what is measured.
  const engine::Node* pill = power->getParent();
  const engine::Node* well = slot->getParent();
  // Name and level count as one line, so neither of them may come near the pill or the portrait.
  const engine::Rect line = textBox(*name).unionWith(textBox(*level));
  // As far apart as the title of a card from its picture: a line nearer reads as part of the pill.
  constexpr float kRoom = -6;
  EXPECT_FALSE(meets(line, worldBox(*pill), kRoom))
      << "the name touches the power pill: " << line.getMinY() << " over " << worldBox(*pill).getMaxY();
  EXPECT_FALSE(meets(worldBox(*pill), worldBox(*well), kRoom)) << "the power pill touches the slots";
  EXPECT_FALSE(meets(line, worldBox(*find("avatar", left)), kRoom)) << "the name touches the portrait";
}

}  // namespace
}  // namespace velmora
