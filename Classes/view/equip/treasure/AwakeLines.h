#pragma once

#include <string>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "lumo/core/Forward.h"

namespace velmora::forge {

// The attribute lists of the awakening screens: those that a level has unlocked stand out, the rest are greyed.

inline constexpr Color kAwakeActive{108, 255, 0, 255};
inline constexpr Color kAwakeLocked{163, 163, 163, 255};

/// Empties `box`, then one line a [attribute id, value] entry; the first `unlocked` are active. `fullTitles` keeps a
/// title's trailing colon and joins the raw value to it.
std::vector<lumo::Widget*> fillAwakeLines(lumo::Widget* box, const std::vector<std::vector<int>>& entries,
                                          size_t unlocked, bool fullTitles);

}  // namespace velmora::forge
