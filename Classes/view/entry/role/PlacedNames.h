#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Classes/app/EngineTypes.h"

namespace velmora {

/// The names placed so far over a crowd of figures, found by where they lie: placing a name looks only at those near
/// it, so that a frame of a crowd costs in step with its size.
class PlacedNames {
 public:
  /// Room for the names to come, which climb at most `rows` rows of their own height and `spacing` each.
  PlacedNames(std::span<const Rect> names, int rows, float spacing);

  /// How far a name must climb, a row of its own height and the spacing at a time, to keep clear of the names placed
  /// already; a name that finds no clear row climbs all of them.
  float liftClearOf(const Rect& name) const;
  void add(const Rect& placed);

 private:
  struct Entry {
    uint32_t name;
    uint32_t older;
  };
  bool meetsAny(const Rect& box) const;
  size_t column(float x) const;
  size_t row(float y) const;
  std::pair<size_t, size_t> columns(const Rect& box) const;
  std::pair<size_t, size_t> rows(const Rect& box) const;

  int rows_;
  float spacing_;
  Vec2 origin_;
  Size cell_{1, 1};
  size_t columns_ = 1;
  size_t cellRows_ = 1;
  std::vector<Rect> placed_;
  /// Each cell's names, newest first, as chains through `entries_`.
  std::vector<uint32_t> newestInCell_;
  std::vector<Entry> entries_;
};

}  // namespace velmora
