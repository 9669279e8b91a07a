#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "devkit/server/core/Database.h"
#include "devkit/server/core/Player.h"

namespace server {

/// The invented players who hold the arena's ladder before real roles climb it. Contender n starts at place n; a
/// place that the ladder has no holder written down for is still held by its first contender.
inline constexpr uint32_t kContenders = 150;

bool isContender(uint64_t roleId);
uint64_t contenderAt(uint32_t place);
/// A contender as a player, with a name, a level and a formation that grow stronger towards the top, always the same
/// for the same contender. Null for an id that is no contender's.
const Player* findContender(uint64_t roleId);
/// Who holds a place of the ladder: the role written down for it, else its first contender unless he is written down
/// elsewhere; 0 below them all.
uint64_t holderAt(Database& ladder, uint32_t place);
/// Every place that somebody holds, from the top, with its holder.
std::vector<std::pair<uint32_t, uint64_t>> standings(Database& ladder);

}  // namespace server
