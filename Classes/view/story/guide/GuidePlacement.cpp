#include "Classes/view/story/guide/GuidePlacement.h"

#include <algorithm>
#include <cmath>

namespace velmora::guide {
namespace {

struct Axes {
  Vec2 zero;
  Vec2 sign{1, 1};
};

Axes axesOf(Origin origin, Size window) {
  const auto [w, h] = window;
  switch (origin) {
    case Origin::Frame: return {{(w - kFrame.width) / 2, (h - kFrame.height) / 2}};
    case Origin::TopLeft: return {{0, h}, {1, -1}};
    case Origin::Top: return {{w / 2, h}, {1, -1}};
    case Origin::TopRight: return {{w, h}, {-1, -1}};
    case Origin::Right: return {{w, h / 2}, {-1, 1}};
    case Origin::BottomRight: return {{w, 0}, {-1, 1}};
    case Origin::Bottom: return {{w / 2, 0}};
    case Origin::Left: return {{0, h / 2}};
    default: return {};
  }
}

float overlap(const Rect& area, const Rect& rect) {
  const float w = std::min(area.getMaxX(), rect.getMaxX()) - std::max(area.getMinX(), rect.getMinX());
  const float h = std::min(area.getMaxY(), rect.getMaxY()) - std::max(area.getMinY(), rect.getMinY());
  return w > 0 && h > 0 ? w * h : 0;
}

/// How much of the rects the area covers; the first two, what the step points at and its hole, weigh far more, and
/// the readable ones more than the rest.
float covered(const Rect& area, const std::vector<Rect>& keepClear, const std::vector<Rect>& readable,
              const std::vector<Rect>& spokenOf) {
  constexpr float kTargetWeight = 20;
  constexpr float kSpokenOfWeight = 10;
  constexpr float kReadableWeight = 4;
  float total = 0;
  for (size_t i = 0; i < keepClear.size(); ++i) total += overlap(area, keepClear[i]) * (i < 2 ? kTargetWeight : 1);
  for (const Rect& rect : readable) total += overlap(area, rect) * kReadableWeight;
  for (const Rect& rect : spokenOf) total += overlap(area, rect) * kSpokenOfWeight;
  return total;
}

}  // namespace

Vec2 toWindow(Vec2 point, Origin origin, Size window) {
  const auto [zero, sign] = axesOf(origin, window);
  return {zero.x + sign.x * point.x, zero.y + sign.y * point.y};
}

Vec2 fromWindow(Vec2 point, Origin origin, Size window) {
  const auto [zero, sign] = axesOf(origin, window);
  return {sign.x * (point.x - zero.x), sign.y * (point.y - zero.y)};
}

constexpr float kFigureWidth = 110;  // the guide herself stands to the right of her box
constexpr float kSideGap = 60;
constexpr float kStackGap = 97;
constexpr float kArrowRoom = 110;
constexpr float kClearGap = 10;
constexpr float kScanStep = 8;
// What a point of way from the focus costs, against covered area: covering a single letter (about 10 x 20, weighed
// four times) costs as much as going 800 points further, so the way only chooses among places that cover nothing.
constexpr float kDistanceCost = 1;

/// Of the places on the window, the one whose cover and way from `from` cost least, starting from `start`: of two
/// clear places the nearer wins, and the text goes far only to uncover what would be read.
Vec2 cheapestPlace(Vec2 start, float startCover, Vec2 from, Size area, Size window, const std::vector<Rect>& keepClear,
                   const std::vector<Rect>& readable, const std::vector<Rect>& spokenOf = {}) {
  const auto cost = [&](Vec2 corner, float cover) {
    const Vec2 middle = corner + Vec2{area.width / 2, area.height / 2};
    return cover + middle.distance(from) * kDistanceCost;
  };
  Vec2 best = start;
  float cheapest = cost(start, startCover);
  for (float y = 0; y <= window.height - area.height; y += kScanStep) {
    for (float x = 0; x <= window.width - area.width; x += kScanStep) {
      const Vec2 corner{x, y};
      const float price = cost(corner, covered(Rect(corner, area), keepClear, readable, spokenOf));
      if (price < cheapest) {
        cheapest = price;
        best = corner;
      }
    }
  }
  return best;
}

Callout placeCallout(Vec2 focus, Size box, Size window) {
  const float width = std::trunc(box.width + kFigureWidth);
  const float height = std::trunc(box.height);
  const bool roomBelow = focus.y > height + kStackGap;

  Vec2 corner{focus.x - kSideGap, roomBelow ? focus.y - kStackGap - height : focus.y + kStackGap};
  // Low on the screen the focus is one of a row of buttons or portraits, and a box beside it would cover the next.
  const bool beside = roomBelow;
  if (beside && focus.x - kSideGap > width) {
    corner = {focus.x - kSideGap - width, focus.y - height / 2};
  } else if (beside && window.width - focus.x - kSideGap > width) {
    corner = {focus.x + kSideGap, focus.y - height / 2};
  }
  corner.x = std::min(std::max(corner.x, 0.f), window.width - width);
  corner.y = std::min(std::max(corner.y, 0.f), window.height - height);

  const float angle = focus.x < kArrowRoom ? 45 : 135;
  return {corner, roomBelow ? angle : -angle};
}

Callout placeCalloutClear(Vec2 focus, Size box, Size window, const std::vector<Rect>& keepClear,
                          const std::vector<Rect>& readable, const std::vector<Rect>& spokenOf) {
  Callout best = placeCallout(focus, box, window);
  const Size area{std::trunc(box.width + kFigureWidth), std::trunc(box.height)};
  float least = covered(Rect(best.boxPosition, area), keepClear, readable, spokenOf);
  if (least <= 0 || keepClear.empty()) return best;

  const Rect& first = keepClear.front();
  const Vec2 candidates[] = {
      {focus.x - kSideGap - area.width, focus.y - area.height / 2},
      {focus.x + kSideGap, focus.y - area.height / 2},
      {focus.x - kSideGap, focus.y - kStackGap - area.height},
      {focus.x - kSideGap, focus.y + kStackGap},
      {focus.x - kSideGap, first.getMaxY() + kClearGap},
      {focus.x - kSideGap, first.getMinY() - kClearGap - area.height},
      {first.getMinX() - kClearGap - area.width, focus.y - area.height / 2},
      {first.getMaxX() + kClearGap, focus.y - area.height / 2},
  };
  for (Vec2 corner : candidates) {
    corner.x = std::min(std::max(corner.x, 0.f), window.width - area.width);
    corner.y = std::min(std::max(corner.y, 0.f), window.height - area.height);
    const float cover = covered(Rect(corner, area), keepClear, readable, spokenOf);
    if (cover < least) {
      least = cover;
      best.boxPosition = corner;
    }
  }
  if (least <= 0) return best;

  // Every place beside the focus covers something: look over the whole window for one that covers less.
  best.boxPosition = cheapestPlace(best.boxPosition, least, focus, area, window, keepClear, readable, spokenOf);
  return best;
}

Vec2 placeAside(Vec2 preferred, Size box, Size window, const std::vector<Rect>& readable) {
  const Size area{std::trunc(box.width + kFigureWidth), std::trunc(box.height)};
  const float cover = covered(Rect(preferred, area), {}, readable, {});
  if (cover <= 0) return preferred;
  const Vec2 middle = preferred + Vec2{area.width / 2, area.height / 2};
  return cheapestPlace(preferred, cover, middle, area, window, {}, readable);
}

float coverage(Vec2 corner, Size box, const std::vector<Rect>& keepClear, const std::vector<Rect>& readable,
               const std::vector<Rect>& spokenOf) {
  return covered(Rect(corner, {std::trunc(box.width + kFigureWidth), std::trunc(box.height)}), keepClear, readable,
                 spokenOf);
}

}  // namespace velmora::guide
