#pragma once

#include <cstdint>
#include <vector>

#include "battletype.pb.h"
#include "devkit/server/core/Player.h"

namespace server {

/// The player's formation as it fights: each hero with its level, stars, skills and the attributes that its worn items,
/// the leader and the souls give it, reckoned as the client reckons them. The speed is the formation's power.
msg::battle::CombatGroup combatGroupOf(const Player& player);
/// The power of the hero at each place of the formation, 0 for a place that holds none, reckoned the same way.
std::vector<uint32_t> formationPowers(const Player& player);
/// The role's battle point, as its client shows it.
uint32_t battlePointOf(const Player& player);

}  // namespace server
