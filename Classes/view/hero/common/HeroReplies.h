#pragma once

#include "Classes/comm/MsgID.h"

/// The replies after which the hero screens show their heroes anew.
namespace velmora::hero {

/// Gear changed on a hero: taken off, enhanced, upgraded, given extras or gems, or a treasure raised or awakened.
bool changesGear(MsgID id);
/// The hero itself or what it wears changed: an evolve, a star, a skill, a dress, experience, or any gear change.
bool changesHero(MsgID id);

}  // namespace velmora::hero
