#include "Classes/app/PanelType.h"
#include "Classes/view/equip/panel/EquipPanel.h"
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
};

TEST_F(EnhanceJourney, EnhancingAPieceRaisesTheSamePowerEverywhere) {
  wear({kSword, kPlate, kCrown, kBoots, kRing});
  enterAs();
  openWorkshop();
  shot("equip/enhance");
  const EquipmentItemVO* sword = piece(kSword);
  ASSERT_TRUE(sword);
  const uint32_t coins = balance(Property::GameCoin);
  const uint32_t cost = number("labelCost");
  const uint32_t before = leaderPower();

  act("btn_enhance");
  EXPECT_EQ(sword->getLevel(), 2u);
  EXPECT_EQ(savedPiece(sword->getEntityID()).equip().level(), 2u);
  EXPECT_EQ(balance(Property::GameCoin), coins - cost) << "the server charges what the tab showed";
  EXPECT_GT(leaderPower(), before);
  EXPECT_EQ(number("labelPower"), leaderPower()) << "the workshop shows the hero's new power";
  shot("equip/enhanced");
}

}  // namespace
}  // namespace velmora
