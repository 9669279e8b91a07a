#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/KeptDrawing.h"

namespace engine {

/// Whether two boxes share some area. Quads that only touch share no pixel: the rasteriser gives each pixel on a
/// common edge to one of them.
inline bool overlap(const QuadBounds& a, const QuadBounds& b) {
  return a.least.x < b.most.x && b.least.x < a.most.x && a.least.y < b.most.y && b.least.y < a.most.y;
}

inline bool covers(const QuadBounds& outer, const QuadBounds& inner) {
  return outer.least.x <= inner.least.x && outer.least.y <= inner.least.y && outer.most.x >= inner.most.x &&
         outer.most.y >= inner.most.y;
}

/// Finds where the runs of a stretch between barriers may be drawn: each after every earlier run that it overlaps, in
/// the layer of one of its class or in a later one, and nothing else binds it. A grid of cells of a run's usual size
/// holds the runs placed so far, so that a run looks only at those that lie near it. Kept from stretch to stretch, it
/// allocates only when a stretch has more runs than any before.
class RunLayers {
 public:
  /// The most entries of one cell that a search reads: a cell of a run's usual size over screens and figures seldom
  /// holds more that matter.
  static constexpr size_t kMostRead = 8;

  explicit RunLayers(size_t mostRead = kMostRead) : mostRead_(mostRead) {}

  /// Lays the grid over the runs of a stretch, their bounds in their order, and empties it. The bounds are read where
  /// they lie until the next stretch.
  void lay(std::span<const QuadBounds> bounds);
  /// The lowest layer that the next run, `run` of class `ofClass`, may take among those placed so far: the layer of an
  /// earlier run that it overlaps where that is of its class, the one after it otherwise. Where a cell holds more runs
  /// than it reads that may ask more of it, it may be told a higher one, as if the older of them all overlapped it:
  /// a search costs the same however dense the crowd.
  uint32_t lowestFor(uint32_t run, uint32_t ofClass);
  /// Places the run last asked about in `layer`, its class's first layer no lower than the one that it was told.
  void place(uint32_t ofClass, uint32_t layer);

 private:
  static constexpr uint32_t kNone = ~0u;

  /// The most that some runs can ask of one that overlaps them: their highest layer, and the class of all of those
  /// in it, or `kMixed` where they are of more than one. A run of that class may share the layer; any other must come
  /// after it; and the runs in lower layers ask no more than either, whatever their classes.
  struct Most {
    uint32_t layer;
    uint32_t ofClass;
  };
  static constexpr uint32_t kMixed = ~0u;
  static uint32_t asks(Most most, uint32_t ofClass) { return most.layer + (most.ofClass == ofClass ? 0 : 1); }
  static Most adding(Most most, uint32_t ofClass, uint32_t layer, bool first);

  /// A run placed in a cell. Each carries what a run that overlaps it must come after, and the most that the older
  /// ones of the cell can ask, so that a search stops where they can ask no more of it. Its bounds are read through
  /// the run: a run lies in several cells, and a larger entry would cost a walking crowd more misses of the cache than
  /// it saves in reading.
  struct Entry {
    uint32_t run;
    uint32_t older;
    uint32_t ofClass;
    uint32_t layer;
    /// This entry's and the older ones' of its cell. Runs of one class stacked in one layer, as the figures of a
    /// dense crowd are, ask one of their class no more than the first of them that it overlaps: its search ends
    /// there, however many the cell holds.
    Most most;
  };
  /// The newest entry of a cell, and its `most`: a cell that can ask no more than a run's lowest is passed unread.
  struct Cell {
    uint32_t newest;
    Most most;
  };

  static size_t cellOf(float offset, size_t cellCount);
  size_t column(float x) const { return cellOf((x - origin_.x) / cell_.x, columns_); }
  size_t row(float y) const { return cellOf((y - origin_.y) / cell_.y, rows_); }
  static float cellEdge(size_t index, size_t cellCount, float origin, float length, bool upper);
  void sizeCells(Size extent);

  size_t mostRead_;
  std::span<const QuadBounds> bounds_;
  std::vector<float> lengths_;
  Vec2 origin_;
  Vec2 cell_;
  size_t columns_ = 1;
  size_t rows_ = 1;
  /// Each column's and each row's edges, lower and upper, a little beyond them against rounding.
  std::vector<std::pair<float, float>> columnEdges_;
  std::vector<std::pair<float, float>> rowEdges_;
  std::vector<Cell> cells_;
  std::vector<Entry> entries_;
  /// The run last asked about, and its cells.
  uint32_t run_ = 0;
  size_t firstX_ = 0, lastX_ = 0, firstY_ = 0, lastY_ = 0;
};

}  // namespace engine
