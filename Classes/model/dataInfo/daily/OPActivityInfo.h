#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"

namespace msg::operation {
class MessageCollectExchangeResponse;
class MessageDrawArenaRankRewardsResponse;
class MessageDrawLevelupRewardsResponse;
class MessageGetArenaRankInfoResponse;
class MessageGetLevelupInfoResponse;
class MessageGetOperationInfoResponse;
}  // namespace msg::operation

namespace velmora {

/// The kinds of operation activity.
enum class OPAType { Collect = 1001, DropDouble = 1002, LevelRush = 1003, ArenaRank = 1004 };

/// The time-limited events: which are listed and open, which rewards have been drawn, and their red points.
class OPActivityInfo : public FeatureModel<OPActivityInfo> {
 public:
  static constexpr uint32_t kMaskDrawn = 3;

  void sync(const msg::operation::MessageGetOperationInfoResponse& reply);
  void sync(const msg::operation::MessageGetLevelupInfoResponse& reply);
  void sync(const msg::operation::MessageDrawLevelupRewardsResponse& reply);
  void sync(const msg::operation::MessageGetArenaRankInfoResponse& reply);
  void sync(const msg::operation::MessageDrawArenaRankRewardsResponse& reply);
  /// An exchange changes only the bag.
  void sync(const msg::operation::MessageCollectExchangeResponse&) {}

  /// Announced, and not yet open.
  bool isInForecastTime(uint32_t id) const;
  /// Over, with its rewards still to be had.
  bool isInAwardTime(uint32_t id) const;
  /// Whether the activity is running.
  static bool checkDiaoluoFanbei(const OperationTimeCfg& activity);
  /// The server's word on one reward of a level rush or arena rank activity; 0 without one.
  uint32_t getChongjiDarenReceiveMask(uint32_t id, size_t index) const;
  bool isChongjiRewardCollected(uint32_t id, size_t index) const {
    return getChongjiDarenReceiveMask(id, index) == kMaskDrawn;
  }

  bool isRedPoint(uint32_t id) const;
  bool isRedPoint() const;
  /// Recompute the red points of the open activities and announce them.
  void checkRedPoint(OPAType type);
  void checkRedPointAll();
  /// Looking at a drop-double activity puts its red point out.
  void doClickMainMenu(uint32_t id);
  void setRedPointClose(uint32_t id) { redPoints_[id] = false; }

  /// The activities that were to be listed when the last reply came, in display order.
  const std::vector<const OperationTimeCfg*>& getOAShowList() const { return showList_; }
  /// The ids that the server reported as open.
  const std::vector<uint32_t>& getOAList() const { return openList_; }

 private:
  void markDrawn(uint32_t id, size_t index);
  bool hasRewardWaiting(const OperationTimeCfg& activity) const;
  void refreshRedPoints(std::optional<OPAType> type);

  std::vector<const OperationTimeCfg*> showList_;
  std::vector<uint32_t> openList_;
  std::map<uint32_t, std::vector<uint32_t>> rewardMasks_;
  std::map<uint32_t, bool> redPoints_;
};

inline OPActivityInfo& opActivities() { return *DataMgr::getInstance()->getOPActivityInfo(); }

}  // namespace velmora
