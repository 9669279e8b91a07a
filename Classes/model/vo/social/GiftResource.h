/*
 * A plain record of one reward: a type, an object number and a count. A new one has type None and
 * count 0, and its setters work independently of each other.
 */
#pragma once

#include <cstdint>

#include "Classes/model/vo/PrizeRes.h"
#include "engine/base/Object.h"

namespace velmora {

/// One reward of a gift ticket.
class GiftResource : public engine::Object {
 public:
  CommonResourceType getType() const { return type_; }
  void setType(CommonResourceType type) { type_ = type; }
  uint32_t getObject() const { return object_; }
  void setObject(uint32_t object) { object_ = object; }
  uint32_t getCount() const { return count_; }
  void setCount(uint32_t count) { count_ = count; }

 private:
  CommonResourceType type_ = CommonResourceType::None;
  uint32_t object_ = 0;
  uint32_t count_ = 0;
};

}  // namespace velmora
