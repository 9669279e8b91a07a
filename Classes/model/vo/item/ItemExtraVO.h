#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace velmora {

/// One extra attribute of a piece of equipment.
class ItemExtraVO : public engine::Object {
 public:
  /// kExtraIdBase plus the attribute's id.
  uint32_t getID() const { return id_; }
  void setID(uint32_t id) { id_ = id; }
  uint32_t getValue() const { return value_; }
  void setValue(uint32_t value) { value_ = value; }

 private:
  uint32_t id_ = 0;
  uint32_t value_ = 0;
};

}  // namespace velmora
