#pragma once

#include <cstdint>

#include "Classes/model/vo/PrizeRes.h"
#include "engine/base/Containers.h"

namespace velmora {

/// One reward of a draw.
class GachaResource : public engine::Object {
 public:
  CommonResourceType getType() const { return type_; }
  void setType(CommonResourceType type) { type_ = type; }
  uint32_t getObject() const { return object_; }
  void setObject(uint32_t object) { object_ = object; }
  uint32_t getCount() const { return count_; }
  void setCount(uint32_t count) { count_ = count; }
  /// Fragments given in place of a hero who is already owned.
  uint32_t getChipNum() const { return chipNum_; }
  void setChipNum(uint32_t chipNum) { chipNum_ = chipNum; }

 private:
  CommonResourceType type_ = CommonResourceType::None;
  uint32_t object_ = 0;
  uint32_t count_ = 0;
  uint32_t chipNum_ = 0;
};

/// The outcome of one draw.
class GachaResultVO : public engine::Object {
 public:
  uint32_t getGachaID() const { return gachaId_; }
  void setGachaID(uint32_t gachaId) { gachaId_ = gachaId; }
  uint64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(uint64_t timestamp) { timestamp_ = timestamp; }
  uint32_t getTimes() const { return times_; }
  void setTimes(uint32_t times) { times_ = times; }

  engine::Vector<GachaResource> rewardList;  ///< in random order

 private:
  uint32_t gachaId_ = 0;
  uint64_t timestamp_ = 0;
  uint32_t times_ = 0;
};

}  // namespace velmora
