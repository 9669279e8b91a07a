/*
 * Keeps the hot-pot figures between the server's reports, which replace them whole, while setters
 * let callers change single values in the meantime.
 */
#pragma once

#include <cstdint>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"

namespace msg::activity {
class MessageHotPotReportResponse;
}  // namespace msg::activity

namespace velmora {

/// The player's state in the hot-pot game.
class HotPotInfo : public FeatureModel<HotPotInfo> {
 public:
  bool init();

  void processMsg(const msg::activity::MessageHotPotReportResponse& reply);

  /// Plays used today.
  uint32_t getTimes() const { return times_; }
  void setTimes(uint32_t times) { times_ = times; }
  uint32_t getStrength() const { return strength_; }
  void setStrength(uint32_t strength) { strength_ = strength; }
  // True after a report, until init or setInited clears it; zero plays with this false means that
  // nothing has been loaded.
  bool getInited() const { return inited_; }
  void setInited(bool inited) { inited_ = inited; }

 private:
  uint32_t times_ = 0;
  uint32_t strength_ = 0;
  bool inited_ = false;
};

inline HotPotInfo& hotPot() { return *DataMgr::getInstance()->getHotPotInfo(); }

}  // namespace velmora
