#pragma once

#include <cstdint>
#include <map>

namespace velmora {

/// The units of one item that a feeding screen hands out to its heroes, up to the count held when it began, and how
/// many units each hero has had, over every item, for as long as the screen is open.
class FeedAllowance {
 public:
  /// Starts the count of an item again from the units held; what each hero has had stays.
  void reset(uint32_t held) {
    held_ = held;
    used_ = 0;
  }
  /// One more unit for the hero, with the number that the hero has had so far; false and 0 when none is left.
  bool grant(uint32_t heroId, uint32_t& uses) {
    if (used_ >= held_) {
      uses = 0;
      return false;
    }
    ++used_;
    uses = ++perHero_[heroId];
    return true;
  }
  uint32_t left() const { return held_ > used_ ? held_ - used_ : 0; }

 private:
  uint32_t held_ = 0;
  uint32_t used_ = 0;
  std::map<uint32_t, uint32_t> perHero_;
};

}  // namespace velmora
