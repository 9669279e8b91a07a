#pragma once

#include "battletype.pb.h"
#include "devkit/server/core/Player.h"

namespace server {

/// The player's formation as it fights: each hero with its level, stars, skills and the attributes that its worn items,
/// the leader and the souls give it, reckoned as the client reckons them. The speed is the formation's power.
msg::battle::CombatGroup combatGroupOf(const Player& player);

}  // namespace server
