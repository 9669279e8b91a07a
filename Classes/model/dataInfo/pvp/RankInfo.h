#pragma once

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/pvp/RankVO.h"
#include "engine/base/Containers.h"

namespace velmora {

/// The ranking lists received, and the one that the screen shows.
class RankInfo : public FeatureModel<RankInfo> {
 public:
  void sync(const msg::role::MessageGetRankListResponse& reply);

  RankVO* getRankVO(RankType type) const { return lists_.at(type); }
  RankVO* getRankVO() const { return getRankVO(rankType_); }
  /// Whether the list is absent or more than five minutes old.
  bool isNeedPullData(RankType type) const;
  void doClickRank(RankType type) { rankType_ = type; }

  RankType getRankType() const { return rankType_; }

 private:
  engine::Map<RankType, RankVO> lists_;
  RankType rankType_ = RankType::None;
};

inline RankInfo& rankings() { return *DataMgr::getInstance()->getRankInfo(); }

}  // namespace velmora
