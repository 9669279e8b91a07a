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

}  // namespace

void PlacedNames::reset(std::span<const Rect> names, int rows, float spacing) {
  rows_ = rows;
  spacing_ = spacing;
  entries_.clear();
  origin_ = {};
  cell_ = {1, 1};
  columns_ = 1;
  cellRows_ = 1;
  // The grid covers every place that a name may climb to, in cells of a name's usual size.
  Vec2 least{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 most{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  Size total;
  size_t counted = 0;
  for (const Rect& name : names) {
    if (!std::isfinite(name.getMinX()) || !std::isfinite(name.getMaxX()) || !std::isfinite(name.getMinY()) ||
        !std::isfinite(name.getMaxY())) {
      continue;
    }
    const float climb = static_cast<float>(std::max(rows, 0)) * (name.size.height + spacing);
    least = {std::min(least.x, name.getMinX()), std::min(least.y, name.getMinY())};
    most = {std::max(most.x, name.getMaxX()), std::max(most.y, name.getMaxY() + climb)};
    total = {total.width + std::abs(name.size.width), total.height + std::abs(name.size.height)};
    ++counted;
  }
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

bool PlacedNames::meetsAny(const Rect& box) const {
  const auto [firstX, lastX] = columns(box);
  const auto [firstY, lastY] = rows(box);
  for (size_t y = firstY; y <= lastY; ++y) {
    for (size_t x = firstX; x <= lastX; ++x) {
      for (uint32_t entry = newestInCell_[y * columns_ + x]; entry != kNone; entry = entries_[entry].older) {
        if (box.intersectsRect(entries_[entry].placed)) return true;
      }
    }
  }
  return false;
}

float PlacedNames::liftClearOf(const Rect& name) const {
  float lift = 0;
  for (int row = 0; row < rows_; ++row) {
    Rect box = name;
    box.origin.y += lift;
    if (!meetsAny(box)) break;
    lift += name.size.height + spacing_;
  }
  return lift;
}

void PlacedNames::add(const Rect& placed) {
  const auto [firstX, lastX] = columns(placed);
  const auto [firstY, lastY] = rows(placed);
  for (size_t y = firstY; y <= lastY; ++y) {
    for (size_t x = firstX; x <= lastX; ++x) {
      uint32_t& newest = newestInCell_[y * columns_ + x];
      entries_.push_back({placed, newest});
      newest = static_cast<uint32_t>(entries_.size() - 1);
    }
  }
}

}  // namespace velmora
