/*
 * Keeps the player's tower progress and hosting, the masters of the floors and the hosts of one
 * floor at a time, as the server reports them. Floor masters are fetched on demand:
 * getFloorMasterInfo returns what is held and, when a fetch is due, marks the floor as pulling and
 * raises an event. The reply stores the master and releases the mark, and a failure releases all
 * marks. The hosting state is always written as floor, slot and time together, through setHosting.
 */
#include "Classes/model/dataInfo/pvp/TowerInfo.h"

#include "Classes/base/Events.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/ModelEvents.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/TowerRules.h"
#include "Classes/model/rules/VipRules.h"
#include "lumo/util/TimeUtil.h"
#include "tower.pb.h"

namespace velmora {
namespace {

constexpr uint64_t kFloorFreshSeconds = 60;

}  // namespace

bool TowerInfo::init() {
  inited_ = false;
  return true;
}

void TowerInfo::sync(const msg::tower::MessageGetTowerInfoResponse& reply) {
  inited_ = true;
  // Compared before the new floor is stored, or the two would always be equal. Going from 12 to 13
  // counts as a change; a stored floor of 0 does not, so the first reply is not taken for a climb.
  changeFloor_ = tower_->getFloor() != 0 && tower_->getFloor() < reply.floor();
  tower_->setFloor(reply.floor());
  tower_->setHisfloor(reply.hisfloor());
  setHosting(reply.hostfloor(), reply.hostslot(), reply.hosttimestamp());
  tower_->setGotRewards(reply.gotrewards());
  tower_->setRobTimes(reply.robtimes());
  tower_->setRobtimestamp(reply.robtimestamp());

  tower_->getRecentList().clear();
  for (const auto& record : reply.recentlist()) {
    auto& recent = appendNew(tower_->getRecentList());
    recent.setRoleID(record.roleid());
    recent.setHeroID(record.heroid());
  }
}

void TowerInfo::sync(const msg::tower::MessageGetFloorInfoResponse& reply) {
  for (const auto& record : reply.floors()) {
    if (record.masterid() != 0) {
      setMaster(record.floor(), record.slots(), record.masterid(), record.heroid(), record.rolename());
    } else {
      // A master id of 0 means that the floor has no master, so a record kept from earlier has to
      // go.
      eraseFrom(floorList_, record.floor(), &FloorVO::getFloor);
    }
    // Releases the floor for later fetches in both cases; the time of the request is left as it
    // was.
    updateCurrentProcess(record.floor(), false);
  }
}

void TowerInfo::sync(const msg::tower::MessageGetTowerRoleInfoResponse& reply) { otherRoles().sync(reply); }

void TowerInfo::sync(const msg::tower::MessageGetFloorHostInfoResponse& reply) {
  floorHosts_->getHostList().clear();
  for (const auto& record : reply.hostslots()) {
    auto& host = appendNew(floorHosts_->getHostList());
    host.setSlot(record.slot());
    host.setRoleID(record.roleid());
    host.setHeroID(record.heroid());
    host.setRoleName(record.rolename());
    host.setBattlePoint(record.battlepoint());
    host.setTimeStamp(record.timestamp());
  }
  floorHosts_->setMasterID(reply.masterid());
  floorHosts_->setFloor(reply.floor());
  // Must come after the host list is filled, because the master's slot, hero and name are looked
  // up there.
  updateFloorInfo(reply.floor(), reply.masterid());
}

void TowerInfo::sync(const msg::tower::MessageDrawRewardsResponse&) { tower_->setGotRewards(1); }

void TowerInfo::sync(const msg::tower::MessageStartHostResponse& reply) {
  // Comes first because updateFloorHostInfo reads the hosting time that is stored here.
  setHosting(reply.floor(), reply.slot(), reply.timestamp());
  updateFloorHostInfo(reply.floor(), reply.slot());
}

// The slot number is kept while the floor and the time are cleared.
void TowerInfo::sync(const msg::tower::MessageCancelHostResponse&) { setHosting(0, tower_->getHostSlot(), 0); }

void TowerInfo::sync(const msg::tower::MessageClearRobCDResponse&) { tower_->setRobtimestamp(0); }

void TowerInfo::sync() { setHosting(0, 0, 0); }

void TowerInfo::setHosting(uint32_t floor, uint32_t slot, uint64_t since) {
  tower_->setHostFloor(floor);
  tower_->setHostSlot(slot);
  tower_->setHostTimestamp(since);
}

void TowerInfo::onFloorInfoFailed() {
  // Every mark is released, as the failure names no floor. A mark left standing would block its
  // floor even for forced requests. The request times stay, so an unforced retry still waits out
  // the 60 seconds.
  for (FloorHostFullVO* fetch : fetches_) fetch->setIsPulling(false);
}

void TowerInfo::onCrossDay() {
  tower_->setRobTimes(0);
  tower_->setGotRewards(0);
  // The floor reached by now becomes the one that canGetPrize checks for the new day.
  tower_->setHisfloor(tower_->getFloor());
  // Blocks canGetPrize until the next tower info reply has come in.
  inited_ = false;
}

FloorVO* TowerInfo::getFloorMasterInfo(uint32_t floor, bool force) {
  if (getCurrentProcess(floor, force)) {
    // Marked before the event is raised, so that asking again for this floor from within a handler
    // does not raise a second one.
    updateCurrentProcess(floor, true);
    events::raise(events::FloorMasterWanted{floor});
  }
  // This is the record held at this moment, which may be stale or null while the fetch is under
  // way.
  return getFloorInfo(floor);
}

// True means that a fetch may start. A floor never asked for qualifies at once; one requested at
// 1000 and answered qualifies again from 1060, or earlier with force. While a request is pending,
// force does not help.
bool TowerInfo::getCurrentProcess(uint32_t floor, bool force) const {
  const FloorHostFullVO* fetch = findIn(fetches_, floor, &FloorHostFullVO::getFloor);
  if (!fetch) return true;
  return !fetch->getIsPulling() &&
         (force || lumo::TimeUtil::getTimestamp() >= fetch->getTimestamp() + kFloorFreshSeconds);
}

void TowerInfo::updateCurrentProcess(uint32_t floor, bool pulling) {
  FloorHostFullVO* fetch = findIn(fetches_, floor, &FloorHostFullVO::getFloor);
  if (!fetch) fetch = &appendNew(fetches_);
  fetch->setFloor(floor);
  fetch->setIsPulling(pulling);
  // Only the start of a fetch sets the time, so the 60 seconds run from the request and not from
  // the reply.
  if (pulling) fetch->setTimestamp(lumo::TimeUtil::getTimestamp());
}

void TowerInfo::updateFloorInfo(uint32_t floor, uint64_t masterId) {
  if (const auto* host = findIn(floorHosts_->getHostList(), masterId, &FloorHostVO::HostVO::getRoleID)) {
    setMaster(floor, host->getSlot(), masterId, host->getHeroID(), host->getRoleName());
  } else {
    // The floor's record is also dropped when the master is not among the hosts received, since
    // there is nothing to fill it from.
    eraseFrom(floorList_, floor, &FloorVO::getFloor);
  }
}

void TowerInfo::setMaster(uint32_t floor, uint32_t slots, uint64_t masterId, uint32_t heroId, const std::string& name) {
  FloorVO* record = getFloorInfo(floor);
  if (!record) record = &appendNew(floorList_);
  record->setFloor(floor);
  record->setSlots(slots);
  record->setMasterID(masterId);
  record->setHeroID(heroId);
  record->setRoleName(name);
  record->setTimeStamp(lumo::TimeUtil::getTimestamp());
}

void TowerInfo::updateFloorHostInfo(uint32_t floor, uint32_t slot) {
  // The host list describes a single floor, so the player is added only if that floor is the one
  // held. Slot 0 adds no host.
  if (floorHosts_->getFloor() != floor || slot == 0) return;
  auto& host = appendNew(floorHosts_->getHostList());
  host.setSlot(slot);
  host.setRoleID(player().getRoleID());
  host.setHeroID(account().getLeader());
  host.setRoleName(player().getRoleName());
  host.setBattlePoint(player().getBattlePoint());
  host.setTimeStamp(tower_->getHostTimestamp());
}

void TowerInfo::clearFloorSlot(uint32_t /*floor*/, uint32_t slot) {
  eraseFrom(floorHosts_->getHostList(), slot, &FloorHostVO::HostVO::getSlot);
}

uint32_t TowerInfo::hostPowerNow(const FloorHostVO::HostVO& host, uint32_t floor) {
  const int64_t trained =
      static_cast<int64_t>(lumo::TimeUtil::getTimestamp()) - static_cast<int64_t>(host.getTimeStamp());
  return rules::hostedPower(host.getBattlePoint(), trained, rules::hostingMinutes(floor));
}

bool TowerInfo::canGetPrize() const { return inited_ && tower_->getGotRewards() == 0 && tower_->getHisfloor() > 0; }

int TowerInfo::getRobTimes() { return rules::vipValue(player().getVipLv(), &VipCfg::getTowerrobtimes); }

int TowerInfo::getRestRobTimes() const {
  return static_cast<int>(rules::remaining(tower_->getRobTimes(), getRobTimes()));
}

bool TowerInfo::getRobInfo(int& count) const {
  // The count is the full allowance of the VIP level, not what is left of it; the return value
  // tells whether that level may clear the cool-down.
  count = getRobTimes();
  return rules::vipGrants(player().getVipLv(), &VipCfg::getClearrobcd, rules::VipSwitch::NotZero);
}

int TowerInfo::getRobResetVIP() const {
  // Uses the same column and the same NotZero reading as getRobInfo, so the level named here is
  // one at which that check passes.
  return rules::firstVipLevelWith(&VipCfg::getClearrobcd, rules::VipSwitch::NotZero);
}

}  // namespace velmora
