#include "engine/render/RunLayers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Places outside the grid fall into its outer cells; clamped before the conversion, as a far-flung or non-finite bound
// would not fit a size_t.
size_t RunLayers::cellOf(float offset, size_t cellCount) {
  return static_cast<size_t>(std::min(static_cast<float>(cellCount - 1), std::max(0.f, offset)));
}

// The outer cells reach out for ever, as `column` and `row` do.
float RunLayers::cellEdge(size_t index, size_t cellCount, float origin, float length, bool upper) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (upper && index + 1 == cellCount) return kInfinity;
  if (!upper && index == 0) return -kInfinity;
  const float margin = 0.01f + length * 1e-4f;
  return upper ? origin + static_cast<float>(index + 1) * length + margin
               : origin + static_cast<float>(index) * length - margin;
}

void RunLayers::sizeCells(Size extent) {
  cell_ = {std::max(extent.width / static_cast<float>(columns_), 1e-3f),
           std::max(extent.height / static_cast<float>(rows_), 1e-3f)};
}

void RunLayers::lay(std::span<const QuadBounds> bounds) {
  const size_t count = bounds.size();
  bounds_ = bounds;
  QuadBounds all;
  for (const QuadBounds& box : bounds) {
    all = {{std::min(all.least.x, box.least.x), std::min(all.least.y, box.least.y)},
           {std::max(all.most.x, box.most.x), std::max(all.most.y, box.most.y)}};
  }

  // Cells of a run's usual size, so that a run lies in few of them and meets in each few others that it does not
  // overlap, however many there are. The grid is bounded so that clearing it costs no more than the runs do.
  const Size extent{std::max(all.most.x - all.least.x, 1e-3f), std::max(all.most.y - all.least.y, 1e-3f)};
  const auto usual = [&](auto length) {
    lengths_.clear();
    for (const QuadBounds& box : bounds_) {
      const float along = length(box);
      lengths_.push_back(std::isfinite(along) ? along : 0);
    }
    const auto middle = lengths_.begin() + static_cast<std::ptrdiff_t>(lengths_.size() / 2);
    std::nth_element(lengths_.begin(), middle, lengths_.end());
    return std::max(*middle, 1e-3f);
  };
  const auto across = [](float length, float cellLength) {
    const double cells = std::ceil(static_cast<double>(length) / static_cast<double>(cellLength));
    return std::isfinite(cells) ? std::clamp(cells, 1.0, 65536.0) : 1.0;
  };
  double columnCount = across(extent.width, usual([](const QuadBounds& box) { return box.most.x - box.least.x; }));
  double rowCount = across(extent.height, usual([](const QuadBounds& box) { return box.most.y - box.least.y; }));
  // Larger cells of the same shape where that would make too many.
  const auto mostCells = static_cast<double>(std::min<size_t>(4 * count + 16, 1 << 18));
  if (columnCount * rowCount > mostCells) {
    const double shrink = std::sqrt(columnCount * rowCount / mostCells);
    columnCount = std::max(1.0, std::floor(columnCount / shrink));
    rowCount = std::max(1.0, std::floor(rowCount / shrink));
  }
  columnCount = std::min(columnCount, mostCells);
  rowCount = std::min(rowCount, std::floor(mostCells / columnCount));
  columns_ = static_cast<size_t>(columnCount);
  rows_ = static_cast<size_t>(rowCount);
  origin_ = all.least;
  sizeCells(extent);
  // Cells of a small run's size put a large one, a backdrop say, in a great many: coarser cells where the runs'
  // cells together come to more than a few a run, as each of those is entered and searched. A run of the usual size
  // lies across two or three cells each way, so that allows some eight a run: coarser cells than that gather more
  // runs in each the denser the crowd, and every search there passes over them.
  const size_t mostReach = 8 * count + 16;
  while (columns_ * rows_ > 1) {
    size_t reach = 0;
    for (const QuadBounds& box : bounds_) {
      reach += (column(box.most.x) - column(box.least.x) + 1) * (row(box.most.y) - row(box.least.y) + 1);
      if (reach > mostReach) break;
    }
    if (reach <= mostReach) break;
    columns_ = std::max<size_t>(1, columns_ / 2);
    rows_ = std::max<size_t>(1, rows_ / 2);
    sizeCells(extent);
  }
  columnEdges_.resize(columns_);
  for (size_t x = 0; x < columns_; ++x) {
    columnEdges_[x] = {cellEdge(x, columns_, origin_.x, cell_.x, false),
                       cellEdge(x, columns_, origin_.x, cell_.x, true)};
  }
  rowEdges_.resize(rows_);
  for (size_t y = 0; y < rows_; ++y) {
    rowEdges_[y] = {cellEdge(y, rows_, origin_.y, cell_.y, false), cellEdge(y, rows_, origin_.y, cell_.y, true)};
  }
  cells_.assign(columns_ * rows_, {kNone, {0, 0}});
  entries_.clear();
}

RunLayers::Most RunLayers::adding(Most most, uint32_t ofClass, uint32_t layer, bool first) {
  if (first || layer > most.layer) return {layer, ofClass};
  if (layer == most.layer && most.ofClass != ofClass) most.ofClass = kMixed;
  return most;
}

uint32_t RunLayers::lowestFor(uint32_t run, uint32_t ofClass) {
  const QuadBounds box = bounds_[run];
  run_ = run;
  firstX_ = column(box.least.x), lastX_ = column(box.most.x);
  firstY_ = row(box.least.y), lastY_ = row(box.most.y);
  // A bound that is not a number overlaps nothing: such a run takes no room, so that it crowds no cell.
  if (std::isnan(box.least.x) || std::isnan(box.least.y) || std::isnan(box.most.x) || std::isnan(box.most.y)) {
    firstX_ = 1, lastX_ = 0;
  }
  uint32_t lowest = 0;
  for (size_t y = firstY_; y <= lastY_; ++y) {
    for (size_t x = firstX_; x <= lastX_; ++x) {
      const Cell& cell = cells_[y * columns_ + x];
      if (cell.newest == kNone || asks(cell.most, ofClass) <= lowest) continue;
      // This run's part of the cell, once it meets another there.
      QuadBounds here;
      bool cut = false;
      size_t read = 0;
      for (uint32_t at = cell.newest; at != kNone;) {
        const Entry& entry = entries_[at];
        if (asks(entry.most, ofClass) <= lowest) break;
        // A cell of a dense crowd holds more than a search reads: the rest is taken to ask all that it can. That may
        // draw a run later than it need be, never before what it covers.
        if (++read > mostRead_) {
          lowest = asks(entry.most, ofClass);
          break;
        }
        at = entry.older;
        if (!overlap(bounds_[entry.run], box)) continue;
        lowest = std::max(lowest, entry.layer + (entry.ofClass == ofClass ? 0 : 1));
        // A run that covers all of this one that lies in the cell stands for the older ones there: whatever of theirs
        // this one overlaps in the cell, that one overlaps too, and it came after them.
        if (!cut) {
          here = {{std::max(box.least.x, columnEdges_[x].first), std::max(box.least.y, rowEdges_[y].first)},
                  {std::min(box.most.x, columnEdges_[x].second), std::min(box.most.y, rowEdges_[y].second)}};
          cut = true;
        }
        if (covers(bounds_[entry.run], here)) break;
      }
    }
  }
  return lowest;
}

void RunLayers::place(uint32_t ofClass, uint32_t layer) {
  for (size_t y = firstY_; y <= lastY_; ++y) {
    for (size_t x = firstX_; x <= lastX_; ++x) {
      Cell& cell = cells_[y * columns_ + x];
      cell.most = adding(cell.most, ofClass, layer, cell.newest == kNone);
      entries_.push_back({run_, cell.newest, ofClass, layer, cell.most});
      cell.newest = static_cast<uint32_t>(entries_.size() - 1);
    }
  }
}

}  // namespace engine
