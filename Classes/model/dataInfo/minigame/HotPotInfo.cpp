/*
 * Takes the plays and strength from the server's report, and returns them to zero on init.
 */
#include "Classes/model/dataInfo/minigame/HotPotInfo.h"

#include "activity.pb.h"

namespace velmora {

bool HotPotInfo::init() {
  times_ = strength_ = 0;
  inited_ = false;
  return true;
}

void HotPotInfo::processMsg(const msg::activity::MessageHotPotReportResponse& reply) {
  times_ = reply.times();
  strength_ = reply.strength();
  inited_ = true;
}

}  // namespace velmora
