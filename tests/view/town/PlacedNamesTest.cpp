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

/// The lifts as names were placed before the grid: each against every name placed before it.
std::vector<float> liftsLookingAtEveryName(const std::vector<Rect>& names, int rows, float spacing) {
  std::vector<float> lifts;
  std::vector<Rect> placed;
  for (const Rect& name : names) {
    float lift = 0;
    for (int row = 0; row < rows; ++row) {
      Rect box = name;
      box.origin.y += lift;
      if (std::ranges::none_of(placed, [&box](const Rect& other) { return box.intersectsRect(other); })) break;
      lift += name.size.height + spacing;
    }
    lifts.push_back(lift);
    Rect at = name;
    at.origin.y += lift;
    placed.push_back(at);
  }
  return lifts;
}

std::vector<float> liftsThroughTheGrid(PlacedNames& placed, const std::vector<Rect>& names, int rows, float spacing) {
  placed.reset(names, rows, spacing);
  std::vector<float> lifts;
  for (const Rect& name : names) {
    lifts.push_back(placed.liftClearOf(name));
    Rect at = name;
    at.origin.y += lifts.back();
    placed.add(at);
  }
  return lifts;
}

std::vector<float> liftsThroughTheGrid(const std::vector<Rect>& names, int rows, float spacing) {
  PlacedNames placed;
  return liftsThroughTheGrid(placed, names, rows, spacing);
}

/// Names over the town's ground, in the order that the town places them: from the front, who stands lowest, back.
std::vector<Rect> crowd(int count, float width, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Rect> names;
  for (int i = 0; i < count; ++i) {
    const float nameWidth = std::uniform_real_distribution<float>(30, 120)(random);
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
    int rows;
  } cases[] = {
      {"nobody", {}, 4},
      {"one", {{10, 10, 50, 19}}, 4},
      {"two on one spot, and a third that finds no room", {{0, 0, 50, 19}, {0, 0, 50, 19}, {10, 0, 50, 19}}, 1},
      {"names that only touch", {{0, 0, 50, 19}, {50, 0, 50, 19}, {0, 19, 50, 19}, {100, 21, 5, 5}}, 4},
      {"no rows to climb", {{0, 0, 50, 19}, {0, 0, 50, 19}}, 0},
      {"far apart and far off", {{-1e6f, 0, 50, 19}, {1e6f, 0, 50, 19}, {1e6f, 5, 50, 19}, {0, 1e7f, 1, 1}}, 4},
      {"an odd size", {{0, 0, -40, 19}, {-20, 0, 10, 19}, {0, 0, 0, 0}}, 4},
      {"a few in the town", crowd(30, 2200, 1), 4},
      {"a crowd", crowd(300, 2200, 2), 4},
      {"a throng on a small ground", crowd(1000, 600, 3), 4},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(liftsThroughTheGrid(test.names, test.rows, 2), liftsLookingAtEveryName(test.names, test.rows, 2))
        << test.what;
  }
  // One grid used again, as from frame to frame, each time for fewer names than the last: nothing of the names placed
  // before stays.
  PlacedNames reused;
  for (size_t index = std::size(cases); index-- > 0;) {
    const auto& test = cases[index];
    EXPECT_EQ(liftsThroughTheGrid(reused, test.names, test.rows, 2), liftsLookingAtEveryName(test.names, test.rows, 2))
        << test.what << ", placed again";
  }
  // Places that are not numbers meet nothing and are met by nothing, as before.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Rect> odd{{nan, 0, 50, 19}, {0, 0, 50, 19}, {0, nan, 50, 19}, {0, 0, 50, 19}};
  EXPECT_EQ(liftsThroughTheGrid(odd, 4, 2), liftsLookingAtEveryName(odd, 4, 2));
}

TEST(PlacedNames, ARankOrdersAsTheOwnFigureTheHeightAndTheIndexWould) {
  struct Figure {
    bool another;
    float height;
    size_t index;
  };
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  std::vector<Figure> figures = {
      {true, 0.f, 0},       {true, -0.f, 1},       {true, -0.f, 2},    {false, 250.f, 3},
      {true, -1.5f, 4},     {true, 1e-40f, 5},     {true, -1e-40f, 6}, {true, 270.f, 7},
      {true, kInfinity, 8}, {true, -kInfinity, 9}, {false, -3.f, 10},  {true, 30.25f, 11},
  };
  std::mt19937 random(5);
  std::uniform_real_distribution<float> height(-300, 300);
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
