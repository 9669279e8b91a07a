/*
 * Checks that PlacedNames, which finds room for names through a grid, gives the lifts that a plain
 * search over all placed names gives, and that a rank sorts like the three values it is made of.
 * The plain search is the reference: both sides take the same rectangles, climbs, spacing and gap,
 * and their lifts must be equal as floats, with no tolerance. The order of the list matters on
 * both sides, since a name gives way to those placed before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "Classes/view/entry/role/PlacedNames.h"

namespace velmora {
namespace {

// Clearance above and below a name, also added to its height in each climb; kGap is the clearance
// at its sides. With them a name at x 56 is just clear of one that ends at 50, and one at y 21 of
// one that ends at 19.
constexpr float kSpacing = 2;
constexpr float kGap = 6;

/// The lifts as names are placed without the grid: each against every name placed before it that found its room.
std::vector<float> liftsLookingAtEveryName(const std::vector<Rect>& names, int climbs) {
  std::vector<float> lifts;
  std::vector<Rect> placed;
  for (const Rect& name : names) {
    const auto clear = [&placed](const Rect& at) {
      // The new name alone is grown, so the clearance between two names counts once. The smaller
      // edge and the absolute size turn a negative width round: x 0 with width -40 covers -40 to
      // 0.
      const Rect room(std::min(at.getMinX(), at.getMaxX()) - kGap, std::min(at.getMinY(), at.getMaxY()) - kSpacing,
                      std::abs(at.size.width) + 2 * kGap, std::abs(at.size.height) + 2 * kSpacing);
      return std::ranges::none_of(placed, [&room](const Rect& other) {
        const Rect rim(std::min(other.getMinX(), other.getMaxX()), std::min(other.getMinY(), other.getMaxY()),
                       std::abs(other.size.width), std::abs(other.size.height));
        // Less than a sliver in is not in.
        constexpr float kSliver = 0.01f;
        // An overlap needs all four comparisons to hold. A comparison with NaN is false, so a
        // place that is not a number overlaps nothing.
        return room.getMinX() + kSliver < rim.getMaxX() && rim.getMinX() + kSliver < room.getMaxX() &&
               room.getMinY() + kSliver < rim.getMaxY() && rim.getMinY() + kSliver < room.getMaxY();
      });
    };
    float lift = 0;
    Rect at = name;
    bool found = false;
    // Tries climbs + 1 places, the name's own included. With one climb, a name 19 high is tried at
    // lifts 0 and 21.
    for (int climb = 0;; ++climb) {
      if (clear(at)) {
        found = true;
        break;
      }
      if (climb == climbs) break;
      lift += std::abs(name.size.height) + kSpacing;
      at.origin.y = name.origin.y + lift;
    }
    // A name that found no room still reports its last lift, but is not placed and so blocks
    // nobody after it.
    lifts.push_back(lift);
    if (found) placed.push_back(at);
  }
  return lifts;
}

// Every name is added at its lifted place, even one that found no room. The reference leaves such
// a name out, so that distinction has to be made inside PlacedNames.
std::vector<float> liftsThroughTheGrid(PlacedNames& placed, const std::vector<Rect>& names, int climbs) {
  placed.reset(names, climbs, kSpacing, kGap);
  std::vector<float> lifts;
  for (const Rect& name : names) {
    lifts.push_back(placed.liftClearOf(name));
    Rect at = name;
    at.origin.y += lifts.back();
    placed.add(at);
  }
  return lifts;
}

std::vector<float> liftsThroughTheGrid(const std::vector<Rect>& names, int climbs) {
  PlacedNames placed;
  return liftsThroughTheGrid(placed, names, climbs);
}

/// Names over the town's ground, in the order that the town places them: from the front, who stands lowest, back.
std::vector<Rect> crowd(int count, float width, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Rect> names;
  for (int i = 0; i < count; ++i) {
    const float nameWidth = std::uniform_real_distribution<float>(30, 120)(random);
    // Half the width is taken off so that the names' centres, not their left edges, spread over
    // the ground. Braces evaluate from left to right, which fixes the order of the draws.
    names.push_back({std::uniform_real_distribution<float>(0, width)(random) - nameWidth / 2,
                     std::uniform_real_distribution<float>(170, 410)(random), nameWidth, 19});
  }
  std::ranges::stable_sort(names, {}, [](const Rect& name) { return name.origin.y; });
  return names;
}

TEST(PlacedNames, NamesLandWhereLookingAtEveryPlacedNameWouldPutThem) {
  const struct {
    const char* what;
    std::vector<Rect> names;
    int climbs;
  } cases[] = {
      {"nobody", {}, 4},
      {"one", {{10, 10, 50, 19}}, 4},
      {"two on one spot, and a third that finds no room", {{0, 0, 50, 19}, {0, 0, 50, 19}, {10, 0, 50, 19}}, 1},
      {"names that only touch", {{0, 0, 50, 19}, {50, 0, 50, 19}, {0, 19, 50, 19}, {100, 21, 5, 5}}, 4},
      {"names just clear beside and above",
       {{0, 0, 50, 19}, {56, 0, 50, 19}, {0, 21, 50, 19}, {-56, 10, 50, 19}, {112, 0, 10, 10}},
       4},
      {"a tall name and shorter ones climbing over it", {{0, 0, 50, 30}, {10, 5, 50, 12}, {20, 0, 50, 19}}, 4},
      {"no climbs", {{0, 0, 50, 19}, {0, 0, 50, 19}}, 0},
      {"far apart and far off", {{-1e6f, 0, 50, 19}, {1e6f, 0, 50, 19}, {1e6f, 5, 50, 19}, {0, 1e7f, 1, 1}}, 4},
      {"an odd size", {{0, 0, -40, 19}, {-20, 0, 10, 19}, {0, 0, 0, 0}}, 4},
      {"a few in the town", crowd(30, 2200, 1), 4},
      {"a crowd", crowd(300, 2200, 2), 4},
      {"a throng on a small ground", crowd(1000, 600, 3), 4},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(liftsThroughTheGrid(test.names, test.climbs), liftsLookingAtEveryName(test.names, test.climbs))
        << test.what;
  }
  // One grid used again, as from frame to frame, each time for fewer names than the last: nothing of the names placed
  // before stays.
  PlacedNames reused;
  // The index is compared before it is decremented, so the body sees 11 down to 0 although the
  // type is unsigned.
  for (size_t index = std::size(cases); index-- > 0;) {
    const auto& test = cases[index];
    EXPECT_EQ(liftsThroughTheGrid(reused, test.names, test.climbs), liftsLookingAtEveryName(test.names, test.climbs))
        << test.what << ", placed again";
  }
  // Places that are not numbers meet nothing and are met by nothing, as before.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The expected lifts are 0, 0, 0 and 21: the fourth name meets the second alone. The lifts stay
  // numbers, so the vectors can compare equal.
  const std::vector<Rect> odd{{nan, 0, 50, 19}, {0, 0, 50, 19}, {0, nan, 50, 19}, {0, 0, 50, 19}};
  EXPECT_EQ(liftsThroughTheGrid(odd, 4), liftsLookingAtEveryName(odd, 4));
}

TEST(PlacedNames, ARankOrdersAsTheOwnFigureTheHeightAndTheIndexWould) {
  struct Figure {
    bool another;
    float height;
    size_t index;
  };
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Here 0 and -0 differ in their bits but are equal as floats, so the index has to decide between
  // them. The tiny values, the infinities and the negative heights test the other ends of the
  // float order.
  std::vector<Figure> figures = {
      {true, 0.f, 0},       {true, -0.f, 1},       {true, -0.f, 2},    {false, 250.f, 3},
      {true, -1.5f, 4},     {true, 1e-40f, 5},     {true, -1e-40f, 6}, {true, 270.f, 7},
      {true, kInfinity, 8}, {true, -kInfinity, 9}, {false, -3.f, 10},  {true, 30.25f, 11},
  };
  std::mt19937 random(5);
  std::uniform_real_distribution<float> height(-300, 300);
  // Goes on from the twelve figures above, so each index stays unique and breaks ties between
  // equal heights.
  for (size_t index = figures.size(); index < 400; ++index) {
    // Many of one height, as a crowd on whole points has.
    figures.push_back({index % 7 != 0, index % 3 == 0 ? std::round(height(random)) : height(random), index});
  }
  for (const Figure& first : figures) {
    for (const Figure& second : figures) {
      const bool before =
          std::tie(first.another, first.height, first.index) < std::tie(second.another, second.height, second.index);
      EXPECT_EQ(
          nameRank(first.another, first.height, first.index) < nameRank(second.another, second.height, second.index),
          before)
          << first.another << " " << first.height << " " << first.index << " against " << second.another << " "
          << second.height << " " << second.index;
    }
    EXPECT_EQ(nameRankIndex(nameRank(first.another, first.height, first.index)), first.index);
  }
}

}  // namespace
}  // namespace velmora
