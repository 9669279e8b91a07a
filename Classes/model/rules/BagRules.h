#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::rules {

/// The places that the bag has. Each stack of an item fills one; the bag lists no stack beyond them, and a bag whose
/// stacks fill them all takes no further reward.
inline constexpr size_t kBagPlaces = 1000;

/// The places that `count` of an item fill, in stacks of the item's `stackSize`. A size of 0 or less would make one
/// endless stack, and such an item fills one place.
constexpr uint32_t placesFilled(uint32_t count, int32_t stackSize) {
  if (count == 0) return 0;
  if (stackSize <= 0) return 1;
  const auto stack = static_cast<uint32_t>(stackSize);
  return count / stack + (count % stack != 0 ? 1 : 0);
}

}  // namespace velmora::rules
