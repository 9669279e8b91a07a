#pragma once

#include <span>

#include "Classes/comm/MsgID.h"

/// The replies after which the hero screens show their heroes anew.
namespace velmora::hero {

/// Gear changed on a hero: taken off, enhanced, upgraded, given extras or gems, or a treasure raised or awakened.
std::span<const MsgID> gearReplies();
/// The hero itself or what it wears changed: an evolve, a star, a skill, a dress, experience, or any gear change.
std::span<const MsgID> heroReplies();

}  // namespace velmora::hero
