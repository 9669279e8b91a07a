// The tower's screens on a bare game: their counts, and the training slots of a floor as the model holds them.
#include <gtest/gtest.h>

#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/view/tower/TowerFloor.h"
#include "Classes/view/tower/TowerHostPanel.h"
#include "Classes/view/tower/TowerPanel.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "lumo/util/TimeUtil.h"
#include "tests/support/Game.h"
#include "tower.pb.h"

namespace velmora {
namespace {

TEST(TowerCounts, ShaftCellsSlotCellsOccupancyAndMonsterSize) {
  struct Shaft {
    unsigned floor, lastFloor, cells;
  };
  // The expected counts fit six cells past the floor, capped at the last floor but not below the
  // floor itself: 3 gives 9, 118 of 120 gives 120, and 21 of 20 still gives 21.
  for (const Shaft& shaft : {Shaft{3, 120, 9}, Shaft{118, 120, 120}, Shaft{18, 20, 20}, Shaft{21, 20, 21}}) {
    EXPECT_EQ(TowerPanel::cellCountFor(shaft.floor, shaft.lastFloor), shaft.cells) << shaft.floor;
  }
  // Slots round up to rows of five with two rows as the least, so 12 gives 15 and 0 gives 10.
  for (const auto& [slots, cells] : {std::pair{3, 10u}, {7, 10u}, {10, 10u}, {12, 15u}, {15, 15u}, {0, 10u}}) {
    EXPECT_EQ(TowerHostPanel::cellCountFor(slots), cells) << slots;
  }
  // Half the slots rounded down, except that a single slot still counts as one step: 5 gives 2, 1
  // gives 1.
  for (const auto& [slots, steps] : {std::pair{0u, 0u}, {1u, 1u}, {3u, 1u}, {4u, 2u}, {5u, 2u}, {10u, 5u}}) {
    EXPECT_EQ(TowerFloor::occupancySteps(slots), steps) << slots;
  }
  // Up to 200 a monster keeps its full size; above that the scale shrinks it back to 200.
  EXPECT_FLOAT_EQ(TowerFloor::monsterScale(200), 1.f);
  EXPECT_FLOAT_EQ(TowerFloor::monsterScale(201), 200.f / 201);
}

class TowerSlots : public testing::Test {
 protected:
  TowerSlots() { game_.launchBare(); }

  /// The floor's hosts as a reply lists them, each started that many seconds ago.
  void hosts(uint32_t floor, std::initializer_list<std::pair<uint32_t, int64_t>> slots) {
    msg::tower::MessageGetFloorHostInfoResponse reply;
    reply.set_floor(floor);
    const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
    uint64_t roleId = 500;
    for (const auto& [slot, ago] : slots) {
      auto& host = *reply.add_hostslots();
      host.set_slot(slot);
      host.set_roleid(++roleId);
      host.set_heroid(10001);
      host.set_rolename("Host");
      host.set_battlepoint(1000);
      host.set_timestamp(static_cast<uint64_t>(now - ago));
    }
    // The id left over from the loop makes the last host listed the master. In the test below that
    // is the stray host of slot 12, which is why cell 3 must carry no landlord image.
    reply.set_masterid(roleId);
    tower().sync(reply);
  }

  // Returns null when no cell has that slot, which the test uses to show that a cell was not made.
  TowerHostCell* cell(unsigned slot) {
    for (TowerHostCell* shown : game_.findEvery<TowerHostCell>()) {
      if (shown->getSlot() == slot) return shown;
    }
    return nullptr;
  }

  test::Game game_;
};

TEST_F(TowerSlots, AHostWhoseTimeIsOverLeavesHisSlotWithoutHidingTheNextAndStrayOnesAreSkipped) {
  // Floor 2 trains for 480 minutes on four slots: the host of slot 1 is done, slot 12 lies past the ten cells.
  hosts(2, {{1, 481 * 60}, {3, 60}, {12, 60}});
  TowerHostPanel* panel = TowerHostPanel::create(2);
  ASSERT_TRUE(panel);
  engine::director().getRunningScene()->addChild(panel);
  panel->load();
  game_.step();

  // Ten cells stand although the floor has four slots, and the host of slot 12 must not stretch
  // the list to an eleventh.
  ASSERT_TRUE(cell(1) && cell(3) && cell(10));
  EXPECT_FALSE(cell(11));
  EXPECT_FALSE(game_.find("box_role", cell(1))) << "his time is over";
  EXPECT_TRUE(game_.find("box_empty", cell(1)));
  EXPECT_TRUE(game_.find("box_role", cell(3))) << "the next host is still shown";
  EXPECT_TRUE(game_.find("img_landlord", cell(3)) == nullptr);
  EXPECT_FALSE(game_.find("box_empty", cell(5))) << "a cell past the floor's slots stays blank";
  // Three hosts were synced, so one has left the model's list by now.
  EXPECT_EQ(tower().getFloorHostVO()->getHostList().size(), 2u);
}

}  // namespace
}  // namespace velmora
