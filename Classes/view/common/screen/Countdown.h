#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "Classes/app/EngineTypes.h"

namespace velmora {

/// Seconds from one stamp to a later one, at most the largest int; 0 when `to` is not later.
int secondsBetween(int64_t from, int64_t to);
/// Seconds from now to a stamp of the server's clock; 0 once it has passed.
int secondsUntil(int64_t deadline);

/// Tells `onTick` the seconds left, at once and whenever they change, last with 0; then calls `onOver`. A deadline that
/// has passed does both before this returns. It runs as the owner's schedule `key`, so using the key again replaces it
/// and `owner->unschedule(key)` stops it. A plain running time in a layout is a `TimeLabel`.
///
///     countDown(this, "free", readyAt, [this](int left) { setText("time", getFmtStrTimeMS(left)); }, [this] { fill();
///     });
void countDown(Node* owner, std::string_view key, int64_t deadline, std::function<void(int secondsLeft)> onTick,
               std::function<void()> onOver = nullptr);

}  // namespace velmora
