#pragma once

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace velmora {

/// The main thread's scheduler, on which the network client's pumps and timers run.
inline engine::Scheduler& mainScheduler() { return engine::Director::getInstance().getScheduler(); }

}  // namespace velmora
