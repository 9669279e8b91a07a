/*
 * Checks the frame of the workshop rather than a single operation: the tab it opens with, the hero
 * arrows, the slots that choose a tab, a tab that is still closed and a locked treasure slot.
 * Roles are prepared on the server before enterAs, while showRoleLevel works after it, by a push
 * to the running client.
 */
#include "Classes/app/PanelType.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/equip/panel/EquipLeft.h"
#include "Classes/view/equip/panel/EquipPanel.h"
#include "role.pb.h"
#include "tests/journeys/equip/ForgeJourney.h"

namespace velmora {
namespace {

class WorkshopJourney : public ForgeJourney {
 protected:
  EquipPanel* workshop() { return dynamic_cast<EquipPanel*>(views().getPanel(PanelType::Equip)); }
  // Without an argument the workshop chooses the hero and the tab itself; the tests expect the
  // leader and the enhancement tab.
  void openWorkshop(const Value& argument = {}) {
    open(PanelType::Equip, argument);
    settle();
  }
  /// After entering: what the client believes of the role's level.
  void showRoleLevel(uint32_t level) {
    const auto* row = cfgRow<ExpLvCfg>(static_cast<int>(level));
    // Asserted before the row is read: a level without a row in the table would give a null
    // pointer.
    ASSERT_NE(row, nullptr);
    msg::role::MessageRolePropChange change;
    auto& unit = *change.add_changelist();
    unit.set_prop(msg::eRoleProp_Exp);
    // The client is sent experience, not a level. It works out the level from the total in the
    // table's row, and the last check makes sure that it arrived at the level asked for.
    unit.set_value(row->getExp_total());
    server().push(change);
    settle();
    ASSERT_EQ(player().getLv(), level);
  }
};

TEST_F(WorkshopJourney, AHeroWearingNothingGetsAnEmptyEnhancementTab) {
  enterAs();
  openWorkshop();
  ASSERT_NE(workshop(), nullptr);
  EXPECT_TRUE(showsText("wears nothing"));
  EXPECT_EQ(workshop()->getOperateType(), EquipPanel::OperateType::Enhance);
  EXPECT_TRUE(shows("no_item"));
  EXPECT_FALSE(shows("btn_enhance"));
  shot("equip/empty");
}

TEST_F(WorkshopJourney, TheArrowsStepThroughTheHeroesAndTheSlotsChooseTheTab) {
  wear({kSword, kRing});
  enterAs();
  openWorkshop();
  EquipPanel* panel = workshop();
  ASSERT_NE(panel, nullptr);
  const auto& list = heroes().getHeroList();
  ASSERT_GT(list.size(), 1u);
  EXPECT_EQ(panel->getHeroId(), kLeader);
  // The left arrow hides exactly when the leader is the first of the list.
  EXPECT_EQ(shows("btn_arrow_left"), list.front()->getHeroId() != kLeader);

  // A treasure's slot leads to the treasures' tabs, a piece's slot back to enhancement.
  const uint64_t ring = panel->getLeftBlock()->getEntityId(7);
  ASSERT_NE(ring, 0u);
  tap("item7");
  settle();
  // The treasure tab exists only if it is open to this role; without it the slot's effect on the
  // tabs is not checked.
  if (panel->getTab(EquipPanel::OperateType::TreasureUpgrade)) {
    EXPECT_EQ(panel->getItemId(), ring);
    EXPECT_EQ(panel->getOperateType(), EquipPanel::OperateType::TreasureUpgrade);
    tap("item1");
    settle();
    EXPECT_EQ(panel->getOperateType(), EquipPanel::OperateType::Enhance);
  }

  // Through the heroes to the last: its arrow to the right hides.
  for (size_t i = 0; i < list.size() && shows("btn_arrow_right"); ++i) {
    tap("btn_arrow_right");
    settle();
  }
  EXPECT_EQ(panel->getHeroId(), list.back()->getHeroId());
  EXPECT_FALSE(shows("btn_arrow_right"));
  EXPECT_TRUE(shows("btn_arrow_left"));
  EXPECT_EQ(panel->getLeftBlock()->getHeroId(), list.back()->getHeroId());
}

TEST_F(WorkshopJourney, AClosedTabSaysWhenItOpensAndTheShownTabStays) {
  static constexpr const char* kNewcomer = "newcomer";
  server().createRole(kNewcomer);
  enterAs(kNewcomer);
  openWorkshop();
  ASSERT_NE(workshop(), nullptr);
  EXPECT_EQ(workshop()->getOperateType(), EquipPanel::OperateType::Enhance) << "the enhancement tab, open or not";
  wait(2);
  tapText("Extras");
  settle();
  EXPECT_TRUE(showsText("opens at level 12"));
  EXPECT_EQ(workshop()->getOperateType(), EquipPanel::OperateType::Enhance);
  EXPECT_EQ(workshop()->getTab(EquipPanel::OperateType::Extra), nullptr);
  // The tapped entry would otherwise stay marked although its tab did not open. Index 0 is the
  // enhancement tab.
  EXPECT_EQ(find<TabMenuGroup>("tabMenuGroup")->getTabOn(), 0) << "the strip shows the kept tab again";
}

TEST_F(WorkshopJourney, ALockedTreasureSlotShowsOneBarWithItsLevelHoweverOftenItIsRedrawn) {
  wear({kSword});
  enterAs();
  // Level 14 lies between the two slots' levels, so one slot is open and one is locked.
  showRoleLevel(14);
  openWorkshop();
  ASSERT_NE(workshop(), nullptr);
  for (int i = 0; i < 3; ++i) {
    tap("btn_enhance");
    waitForAnswers();
    wait(1.2f);
  }
  // Three enhancements of one level each take the sword from 1 to 4, which proves that the slots
  // were redrawn after real changes.
  EXPECT_EQ(piece(kSword)->getLevel(), 4u);
  EXPECT_EQ(findAll("open_bar").size(), 1u) << "the second treasure slot opens at level 16, the first at 12";
  EXPECT_EQ(text("open_level"), "16");
  shot("equip/locked_slot");
}

}  // namespace
}  // namespace velmora
