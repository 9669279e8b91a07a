// The escort's screens on a bare game: the robberies a ship shows, and the lanes of the scouted sea.
#include <gtest/gtest.h>

#include "Classes/model/rules/Options.h"
#include "Classes/view/modes/escort/EscortDetect.h"
#include "Classes/view/modes/escort/ShipCells.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

// Each test gets a fresh game launched by the constructor, because the options and lanes are read
// from its tables and code without any panel being opened.
class EscortScreens : public testing::Test {
 protected:
  EscortScreens() { game_.launchBare(); }
  test::Game game_;
};

TEST_F(EscortScreens, AShipShowsTheRobberiesItCanStillSufferAndNeverFewerThanNone) {
  const int limit = rules::optionInt("robbedtimes");
  // The expected marks below hold only for a limit of two, so another value in the table stops the
  // test here.
  ASSERT_EQ(limit, 2);
  // Marks are the limit less the robberies, held at zero: 2 - 1 leaves 1, while 3 and 70000
  // robberies must not go negative.
  for (const auto& [robbed, marks] : {std::pair{0u, 2}, {1u, 1}, {2u, 0}, {3u, 0}, {70000u, 0}}) {
    EXPECT_EQ(ships::robbedMarks(robbed), marks) << robbed;
  }
}

TEST_F(EscortScreens, EachShipOfTheScoutedSeaSailsItsOwnLane) {
  struct Lane {
    int index;
    Vec2 start, end;
  };
  // Index 7 has the lane of index 4.
  for (const Lane& lane :
       {Lane{0, {113, 340}, {822, 96.5f}}, Lane{1, {141.5f, 410}, {852, 142.25f}}, Lane{2, {84.5f, 270}, {792, 50.75f}},
        Lane{3, {170, 480}, {882, 188}}, Lane{4, {56, 200}, {762, 5}}, Lane{7, {56, 200}, {762, 5}}}) {
    const auto [start, end] = EscortDetect::calPos(lane.index);
    EXPECT_FLOAT_EQ(start.x, lane.start.x) << lane.index;
    EXPECT_FLOAT_EQ(start.y, lane.start.y) << lane.index;
    EXPECT_FLOAT_EQ(end.x, lane.end.x) << lane.index;
    EXPECT_FLOAT_EQ(end.y, lane.end.y) << lane.index;
  }
}

}  // namespace
}  // namespace velmora
