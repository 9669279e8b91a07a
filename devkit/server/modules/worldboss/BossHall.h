#pragma once

#include <cstdint>
#include <string>

#include "Classes/config/TableList.h"
#include "devkit/server/core/Call.h"
#include "scene.pb.h"

/// What the world boss's hall tells the modules of the town, the activities and the rankings.
namespace server {

/// Passes a walk in a hall on to the others in it. False when the caller is in no hall.
bool walkInHall(Call& call, const msg::scene::MessageMoveInScene& walk);

/// The state of a boss's appearance today, as the activity list carries it: "begin|hit points|killer|level".
std::string bossStateText(Call& call, const velmora::ActivityCfg& activity);

/// The damage of every appearance, for the rankings.
uint32_t totalBossDamage(const Player& player);

}  // namespace server
