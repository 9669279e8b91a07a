#pragma once

#include <cstdint>

#include "engine/base/Containers.h"

namespace velmora {

/// The player's own state in the tower.
class TowerVO : public engine::Object {
 public:
  /// A player who was in the tower lately.
  class HeroVO : public engine::Object {
   public:
    uint64_t getRoleID() const { return roleId_; }
    void setRoleID(uint64_t roleId) { roleId_ = roleId; }
    uint32_t getHeroID() const { return heroId_; }
    void setHeroID(uint32_t heroId) { heroId_ = heroId; }

   private:
    uint64_t roleId_ = 0;
    uint32_t heroId_ = 0;
  };

  uint32_t getFloor() const { return floor_; }
  void setFloor(uint32_t floor) { floor_ = floor; }
  /// The floor at the last day change.
  uint32_t getHisfloor() const { return hisfloor_; }
  void setHisfloor(uint32_t hisfloor) { hisfloor_ = hisfloor; }
  /// 0 while the player is not hosting.
  uint32_t getHostFloor() const { return hostFloor_; }
  void setHostFloor(uint32_t hostFloor) { hostFloor_ = hostFloor; }
  uint32_t getHostSlot() const { return hostSlot_; }
  void setHostSlot(uint32_t hostSlot) { hostSlot_ = hostSlot; }
  uint64_t getHostTimestamp() const { return hostTimestamp_; }
  void setHostTimestamp(uint64_t timestamp) { hostTimestamp_ = timestamp; }
  /// Not 0 once today's reward has been taken.
  uint32_t getGotRewards() const { return gotRewards_; }
  void setGotRewards(uint32_t gotRewards) { gotRewards_ = gotRewards; }
  uint32_t getRobTimes() const { return robTimes_; }
  void setRobTimes(uint32_t robTimes) { robTimes_ = robTimes; }
  /// The cool-down of robbing; 0 for none.
  uint64_t getRobtimestamp() const { return robtimestamp_; }
  void setRobtimestamp(uint64_t robtimestamp) { robtimestamp_ = robtimestamp; }
  const engine::Vector<HeroVO>& getRecentList() const { return recentList_; }
  engine::Vector<HeroVO>& getRecentList() { return recentList_; }

 private:
  uint32_t floor_ = 0;
  uint32_t hisfloor_ = 0;
  uint32_t hostFloor_ = 0;
  uint32_t hostSlot_ = 0;
  uint64_t hostTimestamp_ = 0;
  uint32_t gotRewards_ = 0;
  uint32_t robTimes_ = 0;
  uint64_t robtimestamp_ = 0;
  engine::Vector<HeroVO> recentList_;
};

}  // namespace velmora
