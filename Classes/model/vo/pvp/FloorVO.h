/*
 * Holds the record of a floor and its master as plain fields, which the setters fill one by one.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Object.h"

namespace velmora {

/// A tower floor that has a master.
class FloorVO : public engine::Object {
 public:
  uint32_t getFloor() const { return floor_; }
  void setFloor(uint32_t floor) { floor_ = floor; }
  uint32_t getSlots() const { return slots_; }
  void setSlots(uint32_t slots) { slots_ = slots; }
  uint64_t getMasterID() const { return masterId_; }
  // Sets the id alone; when the master changes, the hero, name and time have to be set as well, or
  // they still describe the former one.
  void setMasterID(uint64_t masterId) { masterId_ = masterId; }
  uint32_t getHeroID() const { return heroId_; }
  void setHeroID(uint32_t heroId) { heroId_ = heroId; }
  // Refers to the member, so setRoleName() changes it for the holder of the reference.
  const std::string& getRoleName() const { return roleName_; }
  void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }
  /// When the record was written, on the server clock.
  uint64_t getTimeStamp() const { return timeStamp_; }
  void setTimeStamp(uint64_t timeStamp) { timeStamp_ = timeStamp; }

 private:
  uint32_t floor_ = 0;
  uint32_t slots_ = 0;
  uint64_t masterId_ = 0;
  uint32_t heroId_ = 0;
  std::string roleName_;
  uint64_t timeStamp_ = 0;
};

}  // namespace velmora
