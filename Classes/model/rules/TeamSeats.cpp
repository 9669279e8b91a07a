#include "Classes/model/rules/TeamSeats.h"

#include <algorithm>

namespace velmora::rules {
namespace {

bool seats(const TeamSeats& seats, uint64_t roleId) { return std::ranges::find(seats, roleId) != seats.end(); }

/// Puts the member on his own seat when it is free, else on the first free one.
void seat(TeamSeats& seats, uint64_t roleId, size_t own) {
  if (seats[own] == 0) {
    seats[own] = roleId;
  } else if (const auto free = std::ranges::find(seats, uint64_t{0}); free != seats.end()) {
    *free = roleId;
  }
}

}  // namespace

TeamSeats seatsOfTeam(std::span<const uint64_t> formation, std::span<const uint64_t> members) {
  const auto isMember = [members](uint64_t roleId) {
    return roleId != 0 && std::ranges::find(members, roleId) != members.end();
  };
  TeamSeats taken{};
  for (size_t i = 0; i < taken.size() && i < formation.size(); ++i) {
    if (isMember(formation[i]) && !seats(taken, formation[i])) taken[i] = formation[i];
  }
  for (const uint64_t member : members) {
    if (member != 0 && !seats(taken, member)) seat(taken, member, 0);
  }
  return taken;
}

TeamSeats followTeam(const TeamSeats& moved, const TeamSeats& team) {
  TeamSeats followed = moved;
  for (uint64_t& roleId : followed) {
    if (roleId != 0 && !seats(team, roleId)) roleId = 0;
  }
  for (size_t i = 0; i < team.size(); ++i) {
    if (team[i] != 0 && !seats(followed, team[i])) seat(followed, team[i], i);
  }
  return followed;
}

}  // namespace velmora::rules
