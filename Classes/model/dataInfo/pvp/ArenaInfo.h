#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/rules/ArenaRules.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/pvp/ArenaPKRecordVO.h"
#include "Classes/model/vo/pvp/ArenaUserVO.h"
#include "engine/base/Containers.h"

namespace msg::arena {
class MessageBuyPKTimesResponse;
class MessageDanRewardsNotify;
class MessageGetArenaInfoResponse;
class MessageGetPKRecordsResponse;
}  // namespace msg::arena

namespace velmora {

/// The player's standing in the arena, the opponents and records, and the panels that wait to be shown there.
class ArenaInfo : public FeatureModel<ArenaInfo> {
 public:
  static constexpr uint32_t kNoRank = std::numeric_limits<uint32_t>::max();

  enum class PanelType { None = 0, FightResult, DanReward };

  /// One side of a fight's exchange of places.
  struct ResultData {
    uint16_t rank = 0;
    uint16_t oldRank = 0;
    std::string roleName;
    uint32_t leaderId = 0;
    uint16_t level = 0;
  };

  bool init();

  void parse(const msg::arena::MessageGetArenaInfoResponse& reply);
  void setPKRecords(const msg::arena::MessageGetPKRecordsResponse& reply);
  void setBuyTimes(const msg::arena::MessageBuyPKTimesResponse& reply);
  void parseDanRewards(const msg::arena::MessageDanRewardsNotify& notice);
  void onCrossDay();

  ArenaUserVO* getUserByRoleId(uint64_t roleId) const { return findIn(opponents_, roleId, &ArenaUserVO::getRoleId); }
  rules::GroupRank convertRank2GroupRank(uint32_t rank) const { return rules::arenaGroupOf(rank); }
  rules::GroupRank convertRank2GroupRank() const { return convertRank2GroupRank(rank_); }
  /// Whether the player stands in the group's promotion zone.
  bool isUpgrade() const;
  int getHonorSpeed(uint32_t rank) const { return rules::arenaHonorSpeed(rank); }
  int getHonorSpeed() const { return getHonorSpeed(rank_); }
  bool isTopRank(uint32_t rank) const { return rank < topRank_; }

  bool canPlayArena() const;
  int getFreeFightTimes() const;
  /// Free fights and those bought, less those used: below 0 when the server counts more used than both.
  int64_t getFightsLeft() const;
  int getMaxBuyTimes() const;
  bool canCleanCooltime() const;
  /// The first VIP level that may clear the cool-down.
  int getFirstOpenCleanCD() const;
  /// Whether a fight may be bought; the common tips say why not.
  bool doBuyFightCount();
  const std::string& getFmtStrBuyTips(int& price, int& bought, int& max);

  void pushPanel(PanelType type) { panels_.push_back(type); }
  /// The oldest waiting panel, or None.
  PanelType popPanel();
  PanelType nextPanel() const { return panels_.empty() ? PanelType::None : panels_.front(); }

  /// After a won challenge, the exchange of places waits for the standing that the server gives after the result:
  /// the place of another may have changed hands while the battle was fought, and then no places were exchanged.
  void awaitStanding(uint32_t challenged, uint64_t opponentId);
  bool isResultSettled() const { return !settling_; }
  /// Whether the rank is better than the best that the player held before the last fight.
  bool isNewBest(uint32_t rank) const { return rank < bestBeforeFight_; }
  bool isShowPanel() const { return !panels_.empty(); }

  uint32_t getRank() const { return rank_; }
  void setRank(uint32_t rank) { rank_ = rank; }
  uint32_t getTopRank() const { return topRank_; }
  void setTopRank(uint32_t topRank) { topRank_ = topRank; }
  uint32_t getWinCount() const { return winCount_; }
  void setWinCount(uint32_t winCount) { winCount_ = winCount; }
  uint32_t getPkTimes() const { return pkTimes_; }
  void setPkTimes(uint32_t pkTimes) { pkTimes_ = pkTimes; }
  uint32_t getBuyTimes() const { return buyTimes_; }
  void setBuyTimes(uint32_t buyTimes) { buyTimes_ = buyTimes; }
  /// The server time before which no fight may start.
  uint64_t getCdTime() const { return cdTime_; }
  void setCdTime(uint64_t cdTime) { cdTime_ = cdTime; }
  uint32_t getDan() const { return dan_; }
  void setDan(uint32_t dan) { dan_ = dan; }
  bool getInited() const { return inited_; }
  void setInited(bool inited) { inited_ = inited; }
  bool getPanelShowing() const { return panelShowing_; }
  void setPanelShowing(bool panelShowing) { panelShowing_ = panelShowing; }
  const std::string& getCommonTips() const { return commonTips_; }
  void setCommonTips(std::string commonTips) { commonTips_ = std::move(commonTips); }
  /// The player's side of the last fight.
  const ResultData& getRetLeftData() const { return retLeftData_; }
  void setRetLeftData(ResultData retLeftData) { retLeftData_ = std::move(retLeftData); }
  const ResultData& getRetRightData() const { return retRightData_; }
  void setRetRightData(ResultData retRightData) { retRightData_ = std::move(retRightData); }
  const engine::Vector<ArenaUserVO>& getOpponents() const { return opponents_; }
  const engine::Vector<ArenaPKRecordVO>& getPKRecords() const { return records_; }
  const std::vector<PrizeRes>& getDanRewards() const { return danRewards_; }

 private:
  bool hasFightsLeft() const;
  void settleResult();

  struct Settling {
    uint32_t challenged = 0;
    uint32_t held = 0;
    uint64_t opponentId = 0;
  };

  engine::Vector<ArenaPKRecordVO> records_;
  std::deque<PanelType> panels_;
  uint32_t rank_ = kNoRank;
  uint32_t topRank_ = 0;
  uint32_t winCount_ = 0;
  uint32_t pkTimes_ = 0;
  uint32_t buyTimes_ = 0;
  uint64_t cdTime_ = 0;
  uint32_t dan_ = 0;
  bool inited_ = false;
  bool panelShowing_ = false;
  std::string commonTips_;
  ResultData retLeftData_;
  ResultData retRightData_;
  std::optional<Settling> settling_;
  uint32_t bestBeforeFight_ = 0;
  engine::Vector<ArenaUserVO> opponents_;
  std::vector<PrizeRes> danRewards_;
};

inline ArenaInfo& arena() { return *DataMgr::getInstance()->getArenaInfo(); }

}  // namespace velmora
