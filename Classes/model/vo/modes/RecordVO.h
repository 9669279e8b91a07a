/*
 * Carries one robbery record from the protocol to its readers: parse() fills the whole object, and
 * the setters replace single fields without a check.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/model/vo/modes/EscortHeroVO.h"
#include "engine/base/Containers.h"

namespace msg::escort {
// The generated class for the Record message nested in the response; declaring it here keeps the
// protocol header out of this one.
class MessageGetRobRecordResponse_Record;
}  // namespace msg::escort

namespace velmora {

/// The record of one robbery.
class RecordVO : public engine::Object {
 public:
  // Sets every field, so nothing of an earlier record survives in a reused object.
  void parse(const msg::escort::MessageGetRobRecordResponse_Record& record);

  uint32_t getQuality() const { return quality_; }
  void setQuality(uint32_t quality) { quality_ = quality; }
  uint32_t getOwnerLevel() const { return ownerLevel_; }
  void setOwnerLevel(uint32_t ownerLevel) { ownerLevel_ = ownerLevel; }
  uint64_t getID() const { return id_; }
  void setID(uint64_t id) { id_ = id; }
  // Refers to the member itself, so a later setName() or parse() changes what the caller sees.
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getLeader() const { return leader_; }
  void setLeader(uint32_t leader) { leader_ = leader; }
  uint32_t getRobTimes() const { return robTimes_; }
  void setRobTimes(uint32_t robTimes) { robTimes_ = robTimes; }
  uint32_t getTimes() const { return times_; }
  void setTimes(uint32_t times) { times_ = times; }
  uint32_t getResult() const { return result_; }
  void setResult(uint32_t result) { result_ = result; }
  uint32_t getStatus() const { return status_; }
  void setStatus(uint32_t status) { status_ = status; }
  const engine::Vector<EscortHeroVO>& getFormation() const { return formation_; }
  // Replaces the whole list; pass it with std::move to hand it over without copying the container.
  void setFormation(engine::Vector<EscortHeroVO> formation) { formation_ = std::move(formation); }

 private:
  uint32_t quality_ = 0;
  uint32_t ownerLevel_ = 0;
  uint64_t id_ = 0;
  std::string name_;
  uint32_t level_ = 0;
  uint32_t leader_ = 0;
  // Separate from times_: parse() fills this from robtimes and the other from times.
  uint32_t robTimes_ = 0;
  uint32_t times_ = 0;
  uint32_t result_ = 0;
  uint32_t status_ = 0;
  engine::Vector<EscortHeroVO> formation_;
};

}  // namespace velmora
