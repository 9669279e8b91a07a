#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace velmora {

/// When a tower floor was last asked for, and whether the answer is outstanding.
class FloorHostFullVO : public engine::Object {
 public:
  uint32_t getFloor() const { return floor_; }
  void setFloor(uint32_t floor) { floor_ = floor; }
  uint64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(uint64_t timestamp) { timestamp_ = timestamp; }
  bool getIsPulling() const { return isPulling_; }
  void setIsPulling(bool isPulling) { isPulling_ = isPulling; }

 private:
  uint32_t floor_ = 0;
  uint64_t timestamp_ = 0;
  bool isPulling_ = false;
};

}  // namespace velmora
