#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/pvp/FloorHostFullVO.h"
#include "Classes/model/vo/pvp/FloorHostVO.h"
#include "Classes/model/vo/pvp/FloorVO.h"
#include "Classes/model/vo/pvp/TowerPassVO.h"
#include "Classes/model/vo/pvp/TowerVO.h"
#include "engine/base/Containers.h"

namespace msg::tower {
class MessageCancelHostResponse;
class MessageClearRobCDResponse;
class MessageDrawRewardsResponse;
class MessageGetFloorHostInfoResponse;
class MessageGetFloorInfoResponse;
class MessageGetTowerInfoResponse;
class MessageGetTowerRoleInfoResponse;
class MessageStartHostResponse;
}  // namespace msg::tower

namespace velmora {

/// The player's state in the tower, and what has been seen of its floors' masters and hosts.
class TowerInfo : public FeatureModel<TowerInfo> {
 public:
  bool init();

  void sync(const msg::tower::MessageGetTowerInfoResponse& reply);
  void sync(const msg::tower::MessageGetFloorInfoResponse& reply);
  void sync(const msg::tower::MessageGetTowerRoleInfoResponse& reply);
  void sync(const msg::tower::MessageGetFloorHostInfoResponse& reply);
  void sync(const msg::tower::MessageDrawRewardsResponse& reply);
  void sync(const msg::tower::MessageStartHostResponse& reply);
  void sync(const msg::tower::MessageCancelHostResponse& reply);
  void sync(const msg::tower::MessageClearRobCDResponse& reply);
  /// The hosting has ended.
  void sync();
  /// A refusal does not say which floor was asked for, so none is waited for any longer.
  void onFloorInfoFailed();
  void onCrossDay();

  /// What is known of a floor's master. Asks the server when that is a minute old, or when forced.
  FloorVO* getFloorMasterInfo(uint32_t floor, bool force);
  FloorVO* getFloorInfo(uint32_t floor) const { return findIn(floorList_, floor, &FloorVO::getFloor); }
  /// Whether the floor is due to be asked for.
  bool getCurrentProcess(uint32_t floor, bool force) const;
  void updateCurrentProcess(uint32_t floor, bool pulling);
  /// Takes the floor's master from the host list held.
  void updateFloorInfo(uint32_t floor, uint64_t masterId);
  /// Adds the player to the host list, if it is that floor's.
  void updateFloorHostInfo(uint32_t floor, uint32_t slot);
  void clearFloorSlot(uint32_t floor, uint32_t slot);
  /// A host's power at this moment: the battle point that he began with, falling with the time that he has trained on
  /// that floor. Every screen that shows a host's power shows this.
  static uint32_t hostPowerNow(const FloorHostVO::HostVO& host, uint32_t floor);
  /// Acknowledges a climb.
  void changeFloor() { changeFloor_ = false; }

  bool canGetPrize() const;
  /// Robberies allowed a day.
  static int getRobTimes();
  int getRestRobTimes() const;
  /// Gives the robberies allowed a day, and returns whether the player may clear the cool-down.
  bool getRobInfo(int& count) const;
  /// The first VIP level that may clear the cool-down.
  int getRobResetVIP() const;

  TowerVO* getTowerVO() const { return tower_.get(); }
  TowerPassVO* getTowerPassVO() const { return pass_.get(); }
  /// The hosts of the floor last fetched.
  FloorHostVO* getFloorHostVO() const { return floorHosts_.get(); }
  const engine::Vector<FloorVO>& getFloorList() const { return floorList_; }
  bool getRunning() const { return running_; }
  void setRunning(bool running) { running_ = running; }
  /// The last reply raised the player's floor.
  bool getChangeFloor() const { return changeFloor_; }
  void setChangeFloor(bool changeFloor) { changeFloor_ = changeFloor; }
  /// The player's state has arrived today.
  bool getInited() const { return inited_; }
  void setInited(bool inited) { inited_ = inited; }

 private:
  void setHosting(uint32_t floor, uint32_t slot, uint64_t since);
  void setMaster(uint32_t floor, uint32_t slots, uint64_t masterId, uint32_t heroId, const std::string& name);

  engine::Handle<TowerVO> tower_ = engine::makeHandle<TowerVO>();
  engine::Handle<TowerPassVO> pass_ = TowerPassVO::create();
  engine::Handle<FloorHostVO> floorHosts_ = engine::makeHandle<FloorHostVO>();
  engine::Vector<FloorHostFullVO> fetches_;
  engine::Vector<FloorVO> floorList_;
  bool running_ = false;
  bool changeFloor_ = false;
  bool inited_ = false;
};

inline TowerInfo& tower() { return *DataMgr::getInstance()->getTowerInfo(); }

}  // namespace velmora
