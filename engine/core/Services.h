#pragma once

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"

/// Short ways to the director and its most used services.
namespace engine {

inline Director& director() { return Director::getInstance(); }
inline Scheduler& scheduler() { return director().getScheduler(); }
inline EventDispatcher& eventDispatcher() { return director().getEventDispatcher(); }

}  // namespace engine
