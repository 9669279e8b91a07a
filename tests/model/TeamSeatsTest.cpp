/*
 * Runs two seating functions over tables of cases, where a position is a seat, a number a member
 * and 0 an empty seat; the text of a case is printed when it fails.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/model/rules/TeamSeats.h"

namespace velmora::rules {
namespace {

TEST(TeamSeats, EveryMemberStandsOnceAndNobodyElse) {
  struct Case {
    const char* what;
    std::vector<uint64_t> formation, members;
    TeamSeats seats;
  };
  const std::vector<Case> cases = {
      {"as the team has them", {7, 0, 8, 0, 0, 0}, {7, 8}, {7, 0, 8, 0, 0, 0}},
      {"one who has left", {7, 9, 8, 0, 0, 0}, {7, 8}, {7, 0, 8, 0, 0, 0}},
      {"one named twice", {7, 7, 8, 0, 0, 0}, {7, 8}, {7, 0, 8, 0, 0, 0}},
      {"one left out, on the first free seat", {0, 7, 0, 0, 0, 0}, {7, 8}, {8, 7, 0, 0, 0, 0}},
      {"a list that came short", {7}, {7, 8}, {7, 8, 0, 0, 0, 0}},
  };
  for (const Case& team : cases) EXPECT_EQ(seatsOfTeam(team.formation, team.members), team.seats) << team.what;
}

TEST(TeamSeats, WhatThePlayerMovedStaysWhenTheTeamChanges) {
  struct Case {
    const char* what;
    TeamSeats moved, team, followed;
  };
  // A newcomer takes the seat the team gives him if it is free, else the first free one: in the
  // second case 9 belongs on the fifth seat, where 7 was moved, and so lands on the second.
  const std::vector<Case> cases = {
      {"one comes to his own seat", {8, 0, 0, 0, 7, 0}, {7, 8, 9, 0, 0, 0}, {8, 0, 9, 0, 7, 0}},
      {"one comes where a moved member sits", {8, 0, 0, 0, 7, 0}, {7, 8, 0, 0, 9, 0}, {8, 9, 0, 0, 7, 0}},
      {"one leaves", {0, 8, 0, 0, 7, 0}, {7, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 7, 0}},
      {"another's order", {8, 7, 0, 0, 0, 0}, {0, 0, 0, 7, 8, 0}, {8, 7, 0, 0, 0, 0}},
  };
  for (const Case& change : cases) EXPECT_EQ(followTeam(change.moved, change.team), change.followed) << change.what;
}

}  // namespace
}  // namespace velmora::rules
