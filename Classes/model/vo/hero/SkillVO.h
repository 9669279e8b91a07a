#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace velmora {

/// One skill of a hero.
class SkillVO : public engine::Object {
 public:
  uint32_t getID() const { return id_; }
  void setID(uint32_t id) { id_ = id; }
  /// 0: known but not learned.
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }

 private:
  uint32_t id_ = 0;
  uint32_t level_ = 0;
};

}  // namespace velmora
