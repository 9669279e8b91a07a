/*
 * Holds RunLayers to two independent answers over generated sets of boxes. One is a plainer grid
 * search kept here, which RunLayers must match exactly when its reading has no limit. The other
 * compares pairs of runs directly, and a limited search may answer higher than that but not lower.
 * Both grids go through the same cycle: lay for a whole set, then lowestFor and place for one run
 * after another, because a search finds only runs already placed. The sets come from fixed seeds
 * and include touching, identical, infinite and NaN bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RunLayers.h"

namespace engine {
namespace {

using Box = QuadBounds;

/// The search as it first stood, each run looking at every entry of its cells in turn: whatever the grid does faster
/// must find the same layers.
class ReferenceLayers {
 public:
  // Needs at least one box, since the median below reads an element. The boxes are viewed, not
  // copied, so the caller's array must outlast the searches.
  void lay(std::span<const Box> bounds) {
    bounds_ = bounds;
    Box all;
    for (const Box& box : bounds) {
      // The new box's value stands second in each min and max, so a NaN there fails the comparison
      // and the bound so far stays.
      all = {{std::min(all.least.x, box.least.x), std::min(all.least.y, box.least.y)},
             {std::max(all.most.x, box.most.x), std::max(all.most.y, box.most.y)}};
    }
    const Size extent{std::max(all.most.x - all.least.x, 1e-3f), std::max(all.most.y - all.least.y, 1e-3f)};
    // The median keeps a few huge boxes from setting the cell size: lengths 5, 8 and 900 give 8.
    // Lengths that are not finite count as 0, which also keeps NaN out of the ordering that
    // nth_element needs.
    const auto usual = [&](auto length) {
      std::vector<float> lengths;
      for (const Box& box : bounds) lengths.push_back(std::isfinite(length(box)) ? length(box) : 0);
      std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                       lengths.end());
      return std::max(lengths[lengths.size() / 2], 1e-3f);
    };
    const auto across = [](float length, float cellLength) {
      const double cells = std::ceil(static_cast<double>(length) / static_cast<double>(cellLength));
      return std::isfinite(cells) ? std::clamp(cells, 1.0, 65536.0) : 1.0;
    };
    double columns = across(extent.width, usual([](const Box& box) { return box.most.x - box.least.x; }));
    double rows = across(extent.height, usual([](const Box& box) { return box.most.y - box.least.y; }));
    const auto mostCells = static_cast<double>(std::min<size_t>(4 * bounds.size() + 16, 1 << 18));
    // Both sides shrink by the same factor, keeping the grid's proportions. With 400 runs the
    // limit is 1616 cells, so 100 by 64 is divided by about 1.99 and becomes 50 by 32.
    if (columns * rows > mostCells) {
      const double shrink = std::sqrt(columns * rows / mostCells);
      columns = std::max(1.0, std::floor(columns / shrink));
      rows = std::max(1.0, std::floor(rows / shrink));
    }
    // Raising a side to 1 above can leave the product over the limit. With one run the limit is
    // 20, and 65536 by 1 shrinks only to 1144 by 1, so the columns are cut to 20 here.
    columns = std::min(columns, mostCells);
    rows = std::min(rows, std::floor(mostCells / columns));
    columns_ = static_cast<size_t>(columns);
    rows_ = static_cast<size_t>(rows);
    origin_ = all.least;
    // Boxes much larger than the median would be entered in very many cells, so the grid is halved
    // until the total is at most 8 per run plus 16. Halving ends at a single cell, which is
    // accepted whatever the total.
    for (;;) {
      cell_ = {std::max(extent.width / static_cast<float>(columns_), 1e-3f),
               std::max(extent.height / static_cast<float>(rows_), 1e-3f)};
      size_t reach = 0;
      for (const Box& box : bounds) {
        reach += (column(box.most.x) - column(box.least.x) + 1) * (row(box.most.y) - row(box.least.y) + 1);
      }
      if (columns_ * rows_ == 1 || reach <= 8 * bounds.size() + 16) break;
      columns_ = std::max<size_t>(1, columns_ / 2);
      rows_ = std::max<size_t>(1, rows_ / 2);
    }
    cells_.assign(columns_ * rows_, {});
  }

  // Remembers the run for place, which must follow before the next search. With nothing
  // overlapping, the answer is 0.
  uint32_t lowestFor(uint32_t run, uint32_t ofClass) {
    run_ = run;
    const Box& box = bounds_[run];
    uint32_t lowest = 0;
    forCells(box, [&](size_t x, size_t y, std::vector<Entry>& entries) {
      // Newest first, until the older ones can ask no more or one covers all of this run that lies in the cell.
      for (auto entry = entries.rbegin(); entry != entries.rend() && entry->top > lowest; ++entry) {
        const Box& other = bounds_[entry->run];
        if (!overlap(other, box)) continue;
        // A run of the same class may share the layer, while another class forces the next one up:
        // over layer 2 the answer is at least 2 or 3. The maximum carries over from cell to cell,
        // so later cells can stop sooner.
        lowest = std::max(lowest, entry->layer + (entry->ofClass == ofClass ? 0 : 1));
        const Box here{{std::max(box.least.x, edge(x, columns_, origin_.x, cell_.x, false)),
                        std::max(box.least.y, edge(y, rows_, origin_.y, cell_.y, false))},
                       {std::min(box.most.x, edge(x, columns_, origin_.x, cell_.x, true)),
                        std::min(box.most.y, edge(y, rows_, origin_.y, cell_.y, true))}};
        // An older run in this part of the box also overlaps the covering run, which was therefore
        // placed at least as high as the older one asked. What the covering run asks is then no
        // less than what the older one could. This holds only if runs are placed no lower than
        // their search answered.
        if (covers(other, here)) break;
      }
    });
    return lowest;
  }

  // Takes the layer really chosen, which may be above the one lowestFor returned.
  void place(uint32_t ofClass, uint32_t layer) {
    forCells(bounds_[run_], [&](size_t, size_t, std::vector<Entry>& entries) {
      // The top is a running maximum, so layers 0, 3 and 1 entered in one cell carry tops 1, 4 and
      // 4. A search can thus judge all the older entries from one number.
      entries.push_back({run_, ofClass, layer, std::max(layer + 1, entries.empty() ? 0 : entries.back().top)});
    });
  }

 private:
  struct Entry {
    uint32_t run, ofClass, layer, top;
  };
  // Clamps before the cast, because converting a float that size_t cannot hold is undefined. With
  // 5 cells, offset 7.3 gives 4 and -2 gives 0; NaN also gives 0, as it stands second in the max.
  static size_t cellOf(float offset, size_t count) {
    return static_cast<size_t>(std::min(static_cast<float>(count - 1), std::max(0.f, offset)));
  }
  size_t column(float x) const { return cellOf((x - origin_.x) / cell_.x, columns_); }
  size_t row(float y) const { return cellOf((y - origin_.y) / cell_.y, rows_); }
  // The outermost cells reach to infinity because cellOf clamps everything beyond the grid into
  // them. Inner edges are widened a little against rounding: from origin 0 with length 50, cell 2
  // spans 99.985 to 150.015.
  static float edge(size_t index, size_t count, float origin, float length, bool upper) {
    if (upper && index + 1 == count) return std::numeric_limits<float>::infinity();
    if (!upper && index == 0) return -std::numeric_limits<float>::infinity();
    const float margin = 0.01f + length * 1e-4f;
    return upper ? origin + static_cast<float>(index + 1) * length + margin
                 : origin + static_cast<float>(index) * length - margin;
  }
  template <typename Visit>
  void forCells(const Box& box, const Visit& visit) {
    // Where the least edge falls in a later cell than the most edge, as a NaN can cause, no cell
    // is visited.
    for (size_t y = row(box.least.y); y <= row(box.most.y); ++y) {
      for (size_t x = column(box.least.x); x <= column(box.most.x); ++x) visit(x, y, cells_[y * columns_ + x]);
    }
  }

  std::span<const Box> bounds_;
  Vec2 origin_, cell_;
  size_t columns_ = 1, rows_ = 1;
  std::vector<std::vector<Entry>> cells_;
  uint32_t run_ = 0;
};

/// Each run's lowest layer, the runs going to layers as the renderer sends them: the first of their class's that is
/// no lower, or a new one.
template <typename Layers>
std::vector<uint32_t> lowestLayers(Layers& grid, std::span<const Box> bounds, std::span<const uint32_t> classes,
                                   std::vector<uint32_t>* placed = nullptr, size_t* batches = nullptr) {
  grid.lay(bounds);
  // Indexed by class, so the highest class number sets the size; the classes must not be empty.
  std::vector<std::vector<uint32_t>> layersOf(*std::ranges::max_element(classes) + 1);
  std::vector<uint32_t> lowests;
  for (uint32_t run = 0; run < bounds.size(); ++run) {
    const uint32_t lowest = grid.lowestFor(run, classes[run]);
    std::vector<uint32_t>& layers = layersOf[classes[run]];
    // A layer is added only when all the class's layers are lower, so it goes at the end and the
    // list stays sorted for this search. With layers 0 and 3, a lowest of 2 takes 3, and a lowest
    // of 4 adds 4.
    auto layer = std::ranges::lower_bound(layers, lowest);
    if (layer == layers.end()) layer = layers.insert(layer, lowest);
    grid.place(classes[run], *layer);
    lowests.push_back(lowest);
    if (placed) placed->push_back(*layer);
  }
  if (batches) {
    *batches = 0;
    // Runs that share both class and layer count as one batch.
    for (const std::vector<uint32_t>& layers : layersOf) *batches += layers.size();
  }
  return lowests;
}

/// Runs of many shapes, each from a few random sources, with the classes of draw state that they fall into.
struct Stretch {
  std::string name;
  // The same index in both vectors means the same run, and the order is the order of drawing.
  std::vector<Box> bounds;
  std::vector<uint32_t> classes;
};

// Makes 40 stretches, eight shapes with five seeds each. A seed repeats its stretch under one
// standard library, but the distributions may give other values under another.
std::vector<Stretch> stretches() {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN(), kInfinity = std::numeric_limits<float>::infinity();
  struct Shape {
    const char* name;
    size_t runs;
    uint32_t classes;
    /// A run's box, from a random source.
    Box (*box)(std::mt19937&, size_t);
  };
  // Being static, these helpers can be used in the shapes' lambdas without a capture, and only
  // lambdas without captures convert to the plain function pointer in Shape.
  static constexpr auto kBetween =
      +[](std::mt19937& random, float from, float to) { return std::uniform_real_distribution(from, to)(random); };
  static constexpr auto kWhole = +[](std::mt19937& random, int from, int to) {
    return static_cast<float>(std::uniform_int_distribution(from, to)(random));
  };
  const Shape shapes[] = {
      {"a crowd of figures and their names in a band", 1500, 4,
       [](std::mt19937& random, size_t index) {
         const float x = kBetween(random, -100, 1200), y = kBetween(random, 200, 500);
         // Odd runs are strips 84 wide and 16 high. Each run draws its own position, so a strip
         // does not lie under the figure before it.
         return index % 2 == 0 ? Box{{x, y}, {x + 110, y + 140}} : Box{{x + 10, y + 150}, {x + 94, y + 166}};
       }},
      {"figures scattered thinly, each over a few others", 400, 2,
       [](std::mt19937& random, size_t) {
         const float x = kBetween(random, 0, 2000), y = kBetween(random, 0, 400);
         return Box{{x, y}, {x + kBetween(random, 10, 120), y + kBetween(random, 10, 120)}};
       }},
      {"a crowd over backdrops", 800, 6,
       [](std::mt19937& random, size_t index) {
         // Runs 0, 97 and so on to 776 are backdrops, nine in all, that cover most of the smaller
         // boxes whole.
         if (index % 97 == 0) return Box{{kBetween(random, -800, 0), 0}, {kBetween(random, 1000, 2000), 800}};
         const float x = kBetween(random, 0, 1000), y = kBetween(random, 0, 700);
         return Box{{x, y}, {x + kBetween(random, 5, 80), y + kBetween(random, 5, 80)}};
       }},
      {"squares on a lattice that only touch or lie on one another", 600, 3,
       [](std::mt19937& random, size_t) {
         // Multiples of ten this small are exact in float, so neighbouring edges coincide exactly.
         const float x = 10 * kWhole(random, 0, 30), y = 10 * kWhole(random, 0, 20);
         return Box{{x, y}, {x + 10 * kWhole(random, 1, 3), y + 10 * kWhole(random, 1, 3)}};
       }},
      {"bounds that are not numbers, endless or far-flung", 300, 3,
       [](std::mt19937& random, size_t) {
         const float x = kBetween(random, 0, 300), y = kBetween(random, 0, 300);
         Box box{{x, y}, {x + 40, y + 40}};
         // About one box in ten is altered, each of the six cases being equally likely; -1 leaves
         // the box as it is.
         switch (kWhole(random, 0, 9) == 0 ? static_cast<int>(kWhole(random, 0, 5)) : -1) {
           case 0: box.least.x = kNan; break;
           case 1: box.most.y = kNan; break;
           case 2: box.least.x = -kInfinity; break;
           case 3: box.most = {kInfinity, kInfinity}; break;
           case 4: box.most.x = 1e30f; break;
           case 5: box = Box{}; break;
           default: break;
         }
         return box;
       }},
      {"runs far from the origin", 400, 3,
       [](std::mt19937& random, size_t) {
         // Near a million, neighbouring floats are 0.0625 apart, so rounding in the cell
         // arithmetic shows here.
         const float x = kBetween(random, 1e6f, 1e6f + 2000), y = kBetween(random, -1e5f, -1e5f + 500);
         return Box{{x, y}, {x + kBetween(random, 1, 60), y + kBetween(random, 1, 60)}};
       }},
      {"one run", 1, 1,
       [](std::mt19937&, size_t) {
         return Box{{0, 0}, {1, 1}};
       }},
      {"runs all alike", 50, 2,
       [](std::mt19937&, size_t) {
         return Box{{5, 5}, {20, 20}};
       }},
  };
  std::vector<Stretch> made;
  for (const Shape& shape : shapes) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
      std::mt19937 random(seed);
      Stretch& stretch = made.emplace_back(Stretch{std::string(shape.name) + ", seed " + std::to_string(seed), {}, {}});
      for (size_t index = 0; index < shape.runs; ++index) {
        stretch.bounds.push_back(shape.box(random, index));
        stretch.classes.push_back(std::uniform_int_distribution<uint32_t>(0, shape.classes - 1)(random));
      }
    }
  }
  return made;
}

TEST(RunLayersTest, FindsTheLayersThatTheSearchOfEveryEntryFinds) {
  for (const Stretch& stretch : stretches()) {
    ReferenceLayers reference;
    // Reading every entry that may ask more, as the reference does.
    RunLayers grid(std::numeric_limits<size_t>::max());
    const std::vector<uint32_t> expected = lowestLayers(reference, stretch.bounds, stretch.classes);
    // Laid twice, as from stretch to stretch.
    lowestLayers(grid, stretch.bounds, stretch.classes);
    // The second pass over the same grid fails if laying leaves anything behind from the first.
    EXPECT_EQ(lowestLayers(grid, stretch.bounds, stretch.classes), expected) << stretch.name;
  }
}

// Reading a few entries of a crowded cell, a search may send a run later than it need go, never before a run that it
// overlaps; and, where the bounds are all numbers, seldom so much later that the frame takes more draw calls.
TEST(RunLayersTest, ASearchThatReadsAFewEntriesOfACellDrawsNoRunBeforeOneThatItOverlaps) {
  for (const Stretch& stretch : stretches()) {
    RunLayers bounded;
    RunLayers unbounded(std::numeric_limits<size_t>::max());
    std::vector<uint32_t> placed;
    size_t batches = 0, fewestBatches = 0;
    const std::vector<uint32_t> lowests = lowestLayers(bounded, stretch.bounds, stretch.classes, &placed, &batches);
    lowestLayers(unbounded, stretch.bounds, stretch.classes, nullptr, &fewestBatches);
    for (size_t run = 0; run < lowests.size(); ++run) {
      uint32_t lowest = 0;
      for (size_t earlier = 0; earlier < run; ++earlier) {
        if (!overlap(stretch.bounds[earlier], stretch.bounds[run])) continue;
        // Uses the layer each earlier run was placed in, not its lowest, since only the former
        // decides the drawing order.
        lowest = std::max(lowest, placed[earlier] + (stretch.classes[earlier] == stretch.classes[run] ? 0 : 1));
      }
      ASSERT_GE(lowests[run], lowest) << stretch.name << ", run " << run;
    }
    // The case with 1e30 is finite as a float, so it needs the separate limit to be left out.
    const bool finite = std::ranges::all_of(stretch.bounds, [](const Box& box) {
      return std::isfinite(box.least.x) && std::isfinite(box.least.y) && std::isfinite(box.most.x) &&
             std::isfinite(box.most.y) && std::abs(box.most.x) < 1e20f;
    });
    if (finite) {
      // Integer division rounds the allowance down: 25 batches allow 27, and fewer than 10 allow
      // no extra.
      EXPECT_LE(batches, fewestBatches + fewestBatches / 10) << stretch.name;
    }
  }
}

}  // namespace
}  // namespace engine
