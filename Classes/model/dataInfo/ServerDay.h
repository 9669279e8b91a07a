#pragma once

#include <cstdint>

#include "Classes/base/util/TimeUtil.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {

/// Seconds since local midnight on the server clock, which is what the daily windows are measured in.
inline int serverSecondOfDay() { return TimeUtilGetHMSTimeStamp(static_cast<int64_t>(lumo::TimeUtil::getTimestamp())); }

}  // namespace velmora
