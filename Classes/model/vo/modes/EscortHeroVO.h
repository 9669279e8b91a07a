#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace msg::escort {
class Hero;
}  // namespace msg::escort

namespace velmora {

/// A hero in the formation of an escort or a robber.
class EscortHeroVO : public engine::Object {
 public:
  void parse(const msg::escort::Hero& hero);

  uint32_t getHeroID() const { return heroId_; }
  void setHeroID(uint32_t heroId) { heroId_ = heroId; }
  /// The hero's stars.
  uint32_t getStart() const { return start_; }
  void setStart(uint32_t start) { start_ = start; }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getQuality() const { return quality_; }
  void setQuality(uint32_t quality) { quality_ = quality; }
  uint32_t getPosition() const { return position_; }
  void setPosition(uint32_t position) { position_ = position; }

 private:
  uint32_t heroId_ = 0;
  uint32_t start_ = 0;
  uint32_t level_ = 0;
  uint32_t quality_ = 0;
  uint32_t position_ = 0;
};

}  // namespace velmora
