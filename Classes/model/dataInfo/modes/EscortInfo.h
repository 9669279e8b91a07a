#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/modes/CargoVO.h"
#include "Classes/model/vo/modes/RecordVO.h"
#include "Classes/model/vo/role/RoleRelationVO.h"
#include "engine/base/Containers.h"

namespace msg::escort {
class MessageChooseFriendResponse;
class MessageDetectResponse;
class MessageGetCargoInfoResponse;
class MessageGetDetectListResponse;
class MessageGetEscortInfoResponse;
class MessageGetRewardResponse;
class MessageGetRobRecordResponse;
class MessageInspireResponse;
class MessageNotifyCargoResult;
class MessageNotifyRobTimes;
class MessageNotifyRobbedTimes;
class MessageRefreshCargoResponse;
class MessageStartEscortResponse;
}  // namespace msg::escort

namespace velmora {

/// The escort game: the player's own cargo and helper, today's counts, the detected cargos and the rob records.
class EscortInfo : public FeatureModel<EscortInfo> {
 public:
  static constexpr uint32_t kStatusIdle = 0;
  static constexpr uint32_t kStatusEscorting = 1;

  /// A friend as a possible helper.
  class FriendVO : public engine::Object {
   public:
    enum class Status { Available = 0, Helped, Limited, LevelTooFar };

    Status getStatus() const { return status_; }
    void setStatus(Status status) { status_ = status; }
    RoleRelationVO* getInfo() const { return info_.get(); }
    void setInfo(engine::Handle<RoleRelationVO> info) { info_ = std::move(info); }

   private:
    engine::Handle<RoleRelationVO> info_;
    Status status_ = Status::Available;
  };

  bool init();

  /// Asks for the cargo's details when an escort is under way.
  void processMsg(const msg::escort::MessageGetEscortInfoResponse& reply);
  void processMsg(const msg::escort::MessageGetCargoInfoResponse& reply);
  void processMsg(const msg::escort::MessageChooseFriendResponse& reply);
  void processMsg(const msg::escort::MessageRefreshCargoResponse& reply);
  void processMsg(const msg::escort::MessageStartEscortResponse& reply);
  void processMsg(const msg::escort::MessageGetRewardResponse& reply);
  void processMsg(const msg::escort::MessageGetRobRecordResponse& reply);
  void processMsg(const msg::escort::MessageDetectResponse& reply);
  void processMsg(const msg::escort::MessageGetDetectListResponse& reply);
  void processMsg(const msg::escort::MessageNotifyCargoResult& notice);
  void processMsg(const msg::escort::MessageNotifyRobTimes& notice);
  void processMsg(const msg::escort::MessageNotifyRobbedTimes& notice);
  void processMsg(const msg::escort::MessageInspireResponse& reply);
  /// Counts one inspire, also a failed one.
  void addSpireTimes();
  void onCrossDay();

  static int getCanEscortTimes();
  static int getCanRobTimes();
  /// The price of the next cargo refresh.
  int getFreshMoney() const;
  int getDetectCoin() const;
  /// The price of the next inspire; `count` takes today's inspires.
  int getBuffCostMoney(int& count) const;
  std::string getBuffDesc() const;

  /// The minutes that an escort of a quality takes.
  int getEscortTime(uint32_t quality) const;
  /// Seconds left of the player's escort; negative once it is over.
  int64_t getEscrotRemainTime() const;
  /// Writes the time left as "mm:ss" while the escort is under way.
  bool countdown(std::string& text) const;
  /// Progress from 0 to 1.
  float getEscertPercent() const { return getOtherEscertPercent(quality_, startTime_); }
  float getOtherEscertPercent(uint32_t quality, uint64_t startTime) const;
  bool getCanPrize() const;
  /// The red dot: a reward is waiting, or escorts are left.
  bool isNew() const;

  /// The seconds for which detected cargos are kept.
  static int getRobHoldTime();
  bool robCountdown(std::string& text) const;
  const EscortRewardCfg* getPrizeByLv(uint32_t level, uint32_t quality) const;
  int getShipRewardCoin() const { return 0; }
  int getFriendRewardCoin() const { return 0; }
  int getDetectRewardCoin() const { return 0; }

  /// All friends, those who may help first, then by battle point. Leaves the friend list sorted by battle point.
  engine::Vector<FriendVO> filterFriendList() const;
  engine::Handle<FriendVO> findHelperInfo(uint64_t roleId) const;

  uint32_t getEscortTimes() const { return escortTimes_; }
  void setEscortTimes(uint32_t escortTimes) { escortTimes_ = escortTimes; }
  uint32_t getRefreshTimes() const { return refreshTimes_; }
  void setRefreshTimes(uint32_t refreshTimes) { refreshTimes_ = refreshTimes; }
  uint32_t getRobTimes() const { return robTimes_; }
  void setRobTimes(uint32_t robTimes) { robTimes_ = robTimes; }
  uint32_t getDetectTimes() const { return detectTimes_; }
  void setDetectTimes(uint32_t detectTimes) { detectTimes_ = detectTimes; }
  uint32_t getStatus() const { return status_; }
  void setStatus(uint32_t status) { status_ = status; }
  uint32_t getQuality() const { return quality_; }
  void setQuality(uint32_t quality) { quality_ = quality; }
  /// The quality of the last rewarded escort.
  uint32_t getPrizeQuality() const { return prizeQuality_; }
  void setPrizeQuality(uint32_t prizeQuality) { prizeQuality_ = prizeQuality; }
  uint64_t getStartTime() const { return startTime_; }
  void setStartTime(uint64_t startTime) { startTime_ = startTime; }
  uint32_t getRobbedTimes() const { return robbedTimes_; }
  void setRobbedTimes(uint32_t robbedTimes) { robbedTimes_ = robbedTimes; }
  /// The role's level when the escort began.
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getLine() const { return line_; }
  void setLine(uint32_t line) { line_ = line; }
  uint32_t getSelectedLine() const { return selectedLine_; }
  void setSelectedLine(uint32_t selectedLine) { selectedLine_ = selectedLine; }
  /// 0 for none.
  uint64_t getHelper() const { return helper_; }
  void setHelper(uint64_t helper) { helper_ = helper; }
  uint32_t getBuffLevel() const { return buffLevel_; }
  void setBuffLevel(uint32_t buffLevel) { buffLevel_ = buffLevel; }
  uint32_t getTimes() const { return times_; }
  void setTimes(uint32_t times) { times_ = times; }
  /// There is new data for the screens.
  bool getUpdateStatus() const { return updateStatus_; }
  void setUpdateStatus(bool updateStatus) { updateStatus_ = updateStatus; }
  /// Friends who have helped the player today.
  const std::vector<uint64_t>& getHelpList() const { return helpList_; }
  void setHelpList(std::vector<uint64_t> helpList) { helpList_ = std::move(helpList); }
  /// Friends who may not help anyone any more today.
  const std::vector<uint64_t>& getLimitList() const { return limitList_; }
  void setLimitList(std::vector<uint64_t> limitList) { limitList_ = std::move(limitList); }
  /// Who robbed the last rewarded cargo.
  const std::vector<std::string>& getRobedNames() const { return robedNames_; }
  void setRobedNames(std::vector<std::string> robedNames) { robedNames_ = std::move(robedNames); }
  bool getInited() const { return inited_; }
  void setInited(bool inited) { inited_ = inited; }
  const engine::Vector<RecordVO>& getRecordList() const { return recordList_; }
  const engine::Vector<CargoVO>& getCargoList() const { return cargoList_; }

 private:
  template <class Reply>
  void takeCargo(const Reply& reply);
  int64_t secondsLeft(uint32_t quality, uint64_t startTime) const;
  FriendVO::Status helperStatus(const RoleRelationVO& candidate) const;

  uint32_t escortTimes_ = 0;
  uint32_t refreshTimes_ = 0;
  uint32_t robTimes_ = 0;
  uint32_t detectTimes_ = 0;
  uint32_t status_ = 0;
  uint32_t quality_ = 0;
  uint32_t prizeQuality_ = 0;
  uint64_t startTime_ = 0;
  uint32_t robbedTimes_ = 0;
  uint32_t level_ = 0;
  uint32_t line_ = 0;
  uint32_t selectedLine_ = 0;
  uint64_t helper_ = 0;
  uint32_t buffLevel_ = 0;
  uint32_t times_ = 0;
  bool updateStatus_ = false;
  std::vector<uint64_t> helpList_;
  std::vector<uint64_t> limitList_;
  std::vector<std::string> robedNames_;
  bool inited_ = false;
  engine::Vector<RecordVO> recordList_;
  engine::Vector<CargoVO> cargoList_;
};

inline EscortInfo& escort() { return *DataMgr::getInstance()->getEscortInfo(); }

}  // namespace velmora
