#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "Classes/app/EngineTypes.h"

namespace velmora {

inline constexpr uint64_t kNameRankIndexMask = (uint64_t{1} << 31) - 1;

/// The names placed so far over a crowd of figures, found by where they lie: placing a name looks only at those near
/// it, so that a frame of a crowd costs in step with its size.
///
/// A name keeps `spacing` from the names above and below it and `gap` from those beside it, so that two names never
/// touch and read as one. To keep clear, it climbs a row of its own height and the spacing at a time, at most
/// `climbs` rows: a name still crowded then stays where its last climb took it.
class PlacedNames {
 public:
  PlacedNames() = default;
  PlacedNames(std::span<const Rect> names, int climbs, float spacing, float gap) { reset(names, climbs, spacing, gap); }

  /// Forgets the names placed, and makes room for these to come, as the constructor does. The room already made is
  /// used again, so that placing the names of every frame anew allocates nothing once it has seen the largest crowd.
  void reset(std::span<const Rect> names, int climbs, float spacing, float gap);

  /// How far a name must climb to keep clear of the names placed already; one that finds no clear row climbs them all.
  float liftClearOf(const Rect& name) const;
  /// Whether the name, where it stands, keeps clear of every name placed.
  bool isClear(const Rect& name) const;
  /// Takes a name where it is placed, and tells whether it was clear of the others. One that was not is left out, to be
  /// left out of the picture too: those placed after it need not keep clear of it, and no cell ever holds more names
  /// than fit in it side by side.
  bool add(const Rect& placed);

 private:
  struct Entry {
    uint32_t name;
    uint32_t older;
  };
  // Places outside the grid fall into its outer cells, as do those that are not numbers.
  size_t column(float x) const {
    const float at = (x - origin_.x) / cell_.width;
    return static_cast<size_t>(std::clamp(std::isnan(at) ? 0.f : at, 0.f, static_cast<float>(columns_ - 1)));
  }
  size_t row(float y) const {
    const float at = (y - origin_.y) / cell_.height;
    return static_cast<size_t>(std::clamp(std::isnan(at) ? 0.f : at, 0.f, static_cast<float>(cellRows_ - 1)));
  }
  // A rectangle of negative size meets what lies between its edges.
  std::pair<size_t, size_t> columns(const Rect& box) const {
    const size_t from = column(box.getMinX());
    const size_t to = column(box.getMaxX());
    return {std::min(from, to), std::max(from, to)};
  }
  std::pair<size_t, size_t> rows(const Rect& box) const {
    const size_t from = row(box.getMinY());
    const size_t to = row(box.getMaxY());
    return {std::min(from, to), std::max(from, to)};
  }

  int climbs_ = 0;
  float spacing_ = 0;
  float gap_ = 0;
  Vec2 origin_;
  Size cell_{1, 1};
  size_t columns_ = 1;
  size_t cellRows_ = 1;
  std::vector<Rect> placed_;
  /// Where the last name asked about was found clear, as no name has been added since.
  mutable std::optional<Rect> lastClear_;
  /// Each cell's names, newest first, as chains through `entries_`.
  std::vector<uint32_t> newestInCell_;
  std::vector<Entry> entries_;
};

/// The order in which a crowd's names are placed, as one number for each figure: it orders as (whether the figure is
/// another's than the player's own, its height, its index among the figures) does, where two heights that compare
/// equal are one. Sorting these moves no figure and reads none of them again. The index takes the low 31 bits.
inline uint64_t nameRank(bool another, float height, size_t index) {
  // Both zeros are one height; the bits of a float then follow its value once the negative ones are turned over.
  const auto bits = std::bit_cast<uint32_t>(height + 0.f);
  const uint32_t ordered = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
  return (uint64_t{another} << 63) | (uint64_t{ordered} << 31) | (static_cast<uint64_t>(index) & kNameRankIndexMask);
}
inline size_t nameRankIndex(uint64_t rank) { return static_cast<size_t>(rank & kNameRankIndexMask); }

/// Lifts the names of figures that stand together, so that none covers another's: who stands lower stands nearer
/// and keeps his name where it is, and `first`, the player's own, keeps his in any case. `nameBox` gives a figure's
/// name as it stands on the map, and `place` is told how far to raise it, and whether it found room there.
template <class Figure, class NameBox, class Place>
void spreadNames(std::vector<Figure*> figures, int climbs, float spacing, float gap,
                 const std::type_identity_t<Figure>* first, NameBox nameBox, Place place) {
  std::ranges::stable_sort(
      figures, {}, [first](const Figure* figure) { return std::pair(figure != first, figure->getPositionY()); });
  std::vector<Rect> names;
  names.reserve(figures.size());
  for (const Figure* figure : figures) names.push_back(std::invoke(nameBox, *figure));
  PlacedNames placed(names, climbs, spacing, gap);
  for (size_t index = 0; index < figures.size(); ++index) {
    Rect name = names[index];
    if (name.size.isEmpty()) continue;
    const float by = placed.liftClearOf(name);
    name.origin.y += by;
    std::invoke(place, *figures[index], by, placed.add(name));
  }
}

}  // namespace velmora
