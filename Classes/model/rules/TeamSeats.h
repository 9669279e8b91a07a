#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace velmora::rules {

/// The six seats of a team battle, by the role id of whoever sits there; 0 is an empty seat.
using TeamSeats = std::array<uint64_t, 6>;

/// The seats as the team has them, for the seat editor: an id that is no member's is an empty seat, and a member whom
/// no seat names takes the first free one, since the server takes an order only when it seats every member.
TeamSeats seatsOfTeam(std::span<const uint64_t> formation, std::span<const uint64_t> members);

/// Seats that the player has moved, once the team has changed under them: whoever has left frees his seat, and
/// whoever has come sits where the team puts him, or on the first free seat when a moved member sits there. The
/// others stay where the player put them.
TeamSeats followTeam(const TeamSeats& moved, const TeamSeats& team);

}  // namespace velmora::rules
