/*
 * Carries one cargo from the escort protocol to its readers. parse() fills the whole object from a
 * message, and the setters can change single fields afterwards; neither checks the values.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/model/vo/modes/EscortHeroVO.h"
#include "engine/base/Containers.h"

namespace msg::escort {
// Declared only, so that users of this header do not have to include the generated protocol
// header; the source file includes it.
class Cargo;
}  // namespace msg::escort

namespace velmora {

/// Another player's cargo that the player has detected.
class CargoVO : public engine::Object {
 public:
  // Overwrites every field, so an object can be parsed again and keeps nothing from the earlier
  // message.
  void parse(const msg::escort::Cargo& cargo);

  /// The owner's role id.
  uint64_t getID() const { return id_; }
  void setID(uint64_t id) { id_ = id; }
  uint32_t getOwnerLevel() const { return ownerLevel_; }
  void setOwnerLevel(uint32_t ownerLevel) { ownerLevel_ = ownerLevel; }
  uint32_t getBufferLevel() const { return bufferLevel_; }
  // parse() fills this from the message's bufflevel.
  void setBufferLevel(uint32_t bufferLevel) { bufferLevel_ = bufferLevel; }
  uint32_t getQuality() const { return quality_; }
  void setQuality(uint32_t quality) { quality_ = quality; }
  /// When the escort began.
  uint64_t getEscortTime() const { return escortTime_; }
  void setEscortTime(uint64_t escortTime) { escortTime_ = escortTime; }
  /// When the cargo was detected.
  uint64_t getRefreshTime() const { return refreshTime_; }
  void setRefreshTime(uint64_t refreshTime) { refreshTime_ = refreshTime; }
  uint32_t getRobbedTimes() const { return robbedTimes_; }
  void setRobbedTimes(uint32_t robbedTimes) { robbedTimes_ = robbedTimes; }
  uint64_t getEscortId() const { return escortId_; }
  void setEscortId(uint64_t escortId) { escortId_ = escortId; }
  // The reference shows later changes by setName() or parse(); copy the string to keep the old
  // name.
  const std::string& getName() const { return name_; }
  // Taken by value and moved, so a caller that passes a temporary pays for no copy.
  void setName(std::string name) { name_ = std::move(name); }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getLeader() const { return leader_; }
  void setLeader(uint32_t leader) { leader_ = leader; }
  uint32_t getBattlePoint() const { return battlePoint_; }
  void setBattlePoint(uint32_t battlePoint) { battlePoint_ = battlePoint; }
  const engine::Vector<EscortHeroVO>& getFormation() const { return formation_; }
  void setFormation(engine::Vector<EscortHeroVO> formation) { formation_ = std::move(formation); }

 private:
  uint64_t id_ = 0;
  uint32_t ownerLevel_ = 0;
  uint32_t bufferLevel_ = 0;
  uint32_t quality_ = 0;
  uint64_t escortTime_ = 0;
  uint64_t refreshTime_ = 0;
  uint32_t robbedTimes_ = 0;
  uint64_t escortId_ = 0;
  std::string name_;
  // Comes from the message's level, while ownerLevel_ comes from its separate ownerlevel; the two
  // are not kept equal.
  uint32_t level_ = 0;
  uint32_t leader_ = 0;
  uint32_t battlePoint_ = 0;
  engine::Vector<EscortHeroVO> formation_;
};

}  // namespace velmora
