/*
 * Pins the six seat positions: each row of three steps 45 left and 90 down, the second starting
 * 290 left.
 */
#include <gtest/gtest.h>

#include "Classes/view/modes/teamwar/TeamwarFormationPanel.h"

namespace velmora {
namespace {

TEST(TeamwarSeats, StandInTwoRowsOfThreeStepsDownToTheLeft) {
  const Vec2 seats[] = {{500, 235}, {455, 145}, {410, 55}, {210, 235}, {165, 145}, {120, 55}};
  for (int seat = 0; seat < 6; ++seat) EXPECT_EQ(TeamwarFormationPanel::seatPosition(seat), seats[seat]) << seat;
}

}  // namespace
}  // namespace velmora
