/*
 * Groups the hosts of a floor under its number and its master's id. The object does no parsing or
 * checking: its users set the two fields and fill the host list in place through the mutable
 * getter.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Containers.h"

namespace velmora {

/// The players who host on one tower floor.
class FloorHostVO : public engine::Object {
 public:
  // One host's entry. Its fields start at zero or empty, so a new entry has no slot until
  // setSlot() is called.
  class HostVO : public engine::Object {
   public:
    /// 0 for none.
    uint32_t getSlot() const { return slot_; }
    void setSlot(uint32_t slot) { slot_ = slot; }
    uint64_t getRoleID() const { return roleId_; }
    void setRoleID(uint64_t roleId) { roleId_ = roleId; }
    uint32_t getHeroID() const { return heroId_; }
    void setHeroID(uint32_t heroId) { heroId_ = heroId; }
    const std::string& getRoleName() const { return roleName_; }
    void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }
    uint32_t getBattlePoint() const { return battlePoint_; }
    void setBattlePoint(uint32_t battlePoint) { battlePoint_ = battlePoint; }
    /// When the hosting began.
    uint64_t getTimeStamp() const { return timeStamp_; }
    void setTimeStamp(uint64_t timeStamp) { timeStamp_ = timeStamp; }

   private:
    uint32_t slot_ = 0;
    uint64_t roleId_ = 0;
    uint32_t heroId_ = 0;
    std::string roleName_;
    uint32_t battlePoint_ = 0;
    uint64_t timeStamp_ = 0;
  };

  uint64_t getMasterID() const { return masterId_; }
  void setMasterID(uint64_t masterId) { masterId_ = masterId; }
  uint32_t getFloor() const { return floor_; }
  void setFloor(uint32_t floor) { floor_ = floor; }
  const engine::Vector<HostVO>& getHostList() const { return hostList_; }
  // Hands out the list itself, so changes made through it show at once in the const getter;
  // nothing here rejects a second entry for the same slot or role.
  engine::Vector<HostVO>& getHostList() { return hostList_; }

 private:
  uint64_t masterId_ = 0;
  uint32_t floor_ = 0;
  engine::Vector<HostVO> hostList_;
};

}  // namespace velmora
