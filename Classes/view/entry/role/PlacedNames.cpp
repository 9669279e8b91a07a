#include "Classes/view/entry/role/PlacedNames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velmora {
namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
/// Cells a name, at most: more make the grid larger than the crowd needs.
constexpr size_t kCellsPerName = 4;

/// The same rectangle with a size of no less than nothing: one of negative size stands for what lies between its edges.
Rect normalized(const Rect& box) {
  return {std::min(box.getMinX(), box.getMaxX()), std::min(box.getMinY(), box.getMaxY()), std::abs(box.size.width),
          std::abs(box.size.height)};
}

/// Whether the two share more than a sliver: a name that only reaches the edge of another's room, or a rounding past
/// it, keeps clear of it.
bool reachesInto(const Rect& a, const Rect& b) {
  constexpr float kSliver = 0.01f;
  return a.getMinX() + kSliver < b.getMaxX() && b.getMinX() + kSliver < a.getMaxX() &&
         a.getMinY() + kSliver < b.getMaxY() && b.getMinY() + kSliver < a.getMaxY();
}

}  // namespace

void PlacedNames::reset(std::span<const Rect> names, int climbs, float spacing, float gap) {
  climbs_ = climbs;
  spacing_ = spacing;
  gap_ = gap;
  placed_.clear();
  entries_.clear();
  lastClear_.reset();
  origin_ = {};
  cell_ = {1, 1};
  columns_ = 1;
  cellRows_ = 1;
  // The grid covers every place that a name may climb to, in cells of a name's usual size. A climb takes a name onto
  // another: at most the tallest name and the spacing.
  Vec2 least{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 most{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  Size total;
  size_t counted = 0;
  float tallest = 0;
  for (const Rect& name : names) {
    if (std::isfinite(name.size.height)) tallest = std::max(tallest, std::abs(name.size.height));
  }
  for (const Rect& name : names) {
    if (!std::isfinite(name.getMinX()) || !std::isfinite(name.getMaxX()) || !std::isfinite(name.getMinY()) ||
        !std::isfinite(name.getMaxY())) {
      continue;
    }
    const float climb = static_cast<float>(std::max(climbs, 0)) * (tallest + spacing);
    least = {std::min(least.x, name.getMinX()), std::min(least.y, name.getMinY())};
    most = {std::max(most.x, name.getMaxX()), std::max(most.y, name.getMaxY() + climb)};
    total = {total.width + std::abs(name.size.width), total.height + std::abs(name.size.height)};
    ++counted;
  }
  placed_.reserve(names.size());
  if (counted == 0) {
    newestInCell_.assign(1, kNone);
    return;
  }
  origin_ = least;
  const auto count = static_cast<float>(counted);
  cell_ = {std::max(total.width / count, 1.f), std::max(total.height / count, 1.f)};
  const auto across = [](float length, float cell) {
    return static_cast<size_t>(std::clamp(std::ceil(length / cell), 1.f, 65536.f));
  };
  columns_ = across(most.x - least.x, cell_.width);
  cellRows_ = across(most.y - least.y, cell_.height);
  // A sparse crowd over a wide map gets larger cells.
  while (columns_ * cellRows_ > kCellsPerName * counted + 16) {
    cell_ = {cell_.width * 2, cell_.height * 2};
    columns_ = across(most.x - least.x, cell_.width);
    cellRows_ = across(most.y - least.y, cell_.height);
  }
  newestInCell_.assign(columns_ * cellRows_, kNone);
}

bool PlacedNames::isClear(const Rect& name) const {
  // The room that the name keeps around itself: another name that reaches into it comes too near.
  const Rect at = normalized(name);
  const Rect box(at.getMinX() - gap_, at.getMinY() - spacing_, at.size.width + 2 * gap_, at.size.height + 2 * spacing_);
  const auto [firstX, lastX] = columns(box);
  const auto [firstY, lastY] = rows(box);
  for (size_t y = firstY; y <= lastY; ++y) {
    for (size_t x = firstX; x <= lastX; ++x) {
      for (uint32_t entry = newestInCell_[y * columns_ + x]; entry != kNone; entry = entries_[entry].older) {
        if (reachesInto(placed_[entries_[entry].name], box)) return false;
      }
    }
  }
  return true;
}

float PlacedNames::liftClearOf(const Rect& name) const {
  // Whole rows, so that a name stays where it is on its figure for as long as the names around it keep their rows.
  const float row = std::abs(name.size.height) + spacing_;
  float lift = 0;
  Rect box = name;
  for (int climb = 0;; ++climb) {
    if (isClear(box)) {
      lastClear_ = box;
      break;
    }
    if (climb == climbs_) break;
    lift += row;
    box.origin.y = name.origin.y + lift;
  }
  return lift;
}

bool PlacedNames::add(const Rect& placed) {
  // Most names are added where they were just found clear.
  const bool asFound = lastClear_ == placed;
  lastClear_.reset();
  if (!asFound && !isClear(placed)) return false;
  const auto name = static_cast<uint32_t>(placed_.size());
  placed_.push_back(normalized(placed));
  const auto [firstX, lastX] = columns(placed);
  const auto [firstY, lastY] = rows(placed);
  for (size_t y = firstY; y <= lastY; ++y) {
    for (size_t x = firstX; x <= lastX; ++x) {
      uint32_t& newest = newestInCell_[y * columns_ + x];
      entries_.push_back({name, newest});
      newest = static_cast<uint32_t>(entries_.size() - 1);
    }
  }
  return true;
}

}  // namespace velmora
