#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace velmora {

/// One entry of the bag's change lists; the list says what the two numbers mean.
class ItemChangeVO : public engine::Object {
 public:
  uint64_t getEntityID() const { return entityId_; }
  void setEntityID(uint64_t entityId) { entityId_ = entityId; }
  uint32_t getCount() const { return count_; }
  void setCount(uint32_t count) { count_ = count; }

 private:
  uint64_t entityId_ = 0;
  uint32_t count_ = 0;
};

}  // namespace velmora
