#pragma once

#include <cstdint>
#include <string>

#include "Classes/config/TableList.h"

namespace velmora::rules {

/// The time left as minutes and seconds, "01:05"; a negative time shows as "00:00".
std::string hotPotClock(float seconds);

/// The first wave in file order whose score range holds the score, or null when none does.
const HotpotCfg* hotPotWave(uint16_t score);

/// The play time, in seconds.
float hotPotPlaySeconds();
/// The score that a skipped play counts as: the first reward step, 0 without one.
uint32_t hotPotSkipScore();
/// The stamina that a play of that score earns: a share for each reward step that it reaches.
uint32_t hotPotStrength(uint32_t score);

}  // namespace velmora::rules
