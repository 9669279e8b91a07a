#pragma once

#include <cstdint>

#include "Classes/config/records/ShopRecords.h"

namespace velmora::rules {

/// The "freetype" of a draw. A free draw is always followed by a wait; counted ones also have a daily limit.
enum class FreeDraws { None = 0, Counted = 1, Timed = 2 };

inline FreeDraws freeDrawsOf(const GachaCfg& draw) { return static_cast<FreeDraws>(draw.getFreetype()); }

/// As the time of the next free draw: there is none to wait for.
inline constexpr int64_t kNoFreeDraw = -1;

}  // namespace velmora::rules
