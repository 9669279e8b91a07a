#pragma once

#include <cstdint>
#include <span>

namespace velmora::rules {

/// What one hosting reward [kind, id, count, minutes] has paid after that many seconds of hosting: count for every
/// full period of minutes. 0 for a short list or a period of 0.
uint32_t hostingPaid(std::span<const int> reward, int64_t seconds);
/// A hosted hero's power after that many seconds of a hosting of `minutes`: falling evenly from the full power to 0,
/// shown as no less than a hundredth of it and never below 1. The full power for a hosting time of 0.
uint32_t hostedPower(uint32_t fullPower, int64_t seconds, int minutes);
/// How long a hosting on the floor lasts, in minutes, and how many may host there at once; 0 for a floor that the
/// table lacks.
int hostingMinutes(uint32_t floor);
int hostingSlots(uint32_t floor);
/// The wait between two raids, in seconds, and the diamonds that end it early.
int64_t towerRobCoolDown();
uint32_t towerRobResetPrice();

}  // namespace velmora::rules
