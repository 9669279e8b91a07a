#include "Classes/view/story/guide/GuidePlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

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

bool contains(const Rect& outer, const Rect& inner) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

float overlap(const Rect& area, const Rect& rect) {
  const float w = std::min(area.getMaxX(), rect.getMaxX()) - std::max(area.getMinX(), rect.getMinX());
  const float h = std::min(area.getMaxY(), rect.getMaxY()) - std::max(area.getMinY(), rect.getMinY());
  return w > 0 && h > 0 ? w * h : 0;
}

constexpr float kTargetWeight = 20;
constexpr float kSpokenOfWeight = 10;
constexpr float kReadableWeight = 4;
/// What touching a button, an icon or a figure costs besides its covered area: a small one is as hidden with a corner
/// over it as a large one is, so a place that covers one fewer wins over one that covers less area. It outweighs a
/// large picture half covered, and the way to a place across the window.
constexpr float kTouchCost = 40000;
/// Touching a word of the screen costs more than touching every button and picture that a box may lie over, so that
/// the box covers a word only where each place it may stand covers one, and then the fewest; touching what the card
/// of the step's widget shows costs more than all the words it may cover, and touching what the step points at more
/// than all of those.
constexpr float kWordCost = 100 * kTouchCost;
constexpr float kSpokenOfCost = 100 * kWordCost;
constexpr float kTargetCost = 100 * kSpokenOfCost;

/// What covering that rect costs: its covered area by its weight, and the touch.
float costOf(const Rect& area, const Rect& rect, float weight, float touch) {
  const float covered = overlap(area, rect);
  return covered > 0 ? covered * weight + touch : 0;
}

/// How much of the rects the area covers, each touch by its tier and then by the area covered: what the step points
/// at and its hole, the first two of `keepClear`; then what it speaks of; then the words; then the buttons and
/// figures; then the rest of `keepClear`.
float covered(const Rect& area, const std::vector<Rect>& keepClear, const std::vector<Rect>& readable,
              const std::vector<Rect>& spokenOf, const std::vector<Rect>& words) {
  float total = 0;
  for (size_t i = 0; i < keepClear.size(); ++i) {
    total += i < 2 ? costOf(area, keepClear[i], kTargetWeight, kTargetCost) : overlap(area, keepClear[i]);
  }
  for (const Rect& rect : readable) total += costOf(area, rect, kReadableWeight, kTouchCost);
  for (const Rect& rect : words) total += costOf(area, rect, kReadableWeight, kWordCost);
  for (const Rect& rect : spokenOf) total += costOf(area, rect, kSpokenOfWeight, kSpokenOfCost);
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

Vec2 intoWindow(const Rect& part, Size window) {
  const auto along = [](float low, float high, float size) {
    if (low < 0 || high - low > size) return -low;
    return high > size ? size - high : 0.f;
  };
  return {along(part.getMinX(), part.getMaxX(), window.width), along(part.getMinY(), part.getMaxY(), window.height)};
}

constexpr float kFigureWidth = 86;    // the guide herself stands to the right of her box, past its edge
constexpr float kFigureOverhang = 6;  // and stands that much taller than it, above and below

/// What the text box with its lower-left corner there shows: the box and the figure beside it, moved into the window
/// when one is given and the box lies in it, as the box at the window's edge has her.
Rect shownFrom(Vec2 corner, Size area, std::optional<Size> window = {}) {
  Rect figure{corner - Vec2{0, kFigureOverhang}, Size{area.width, area.height + 2 * kFigureOverhang}};
  if (!window || !contains({Vec2{}, *window}, {corner, area})) return figure;
  figure.origin = figure.origin + intoWindow(figure, *window);
  return figure.unionWith({corner, area});
}
constexpr float kSideGap = 60;
constexpr float kStackGap = 97;
constexpr float kArrowRoom = 110;
constexpr float kClearGap = 10;
constexpr float kScanStep = 8;
// What a point of way from the focus costs, against covered area: covering a single letter (about 10 x 20, weighed
// four times) costs as much as going 800 points further, so the way only chooses among places that cover nothing.
// The way is counted to the nearest edge of the box: a box beside the focus is by it however wide it is.
constexpr float kDistanceCost = 1;

/// Of the places on the window, the one whose cover and way from `from` cost least, starting from `start`: of two
/// clear places the nearer wins, and the text goes far only to uncover what would be read.
Vec2 cheapestPlace(Vec2 start, float startCover, Vec2 from, Size area, Size window, const std::vector<Rect>& keepClear,
                   const std::vector<Rect>& readable, const std::vector<Rect>& spokenOf,
                   const std::vector<Rect>& words) {
  const auto cost = [&](Vec2 corner, float cover) {
    const Vec2 nearest{std::clamp(from.x, corner.x, corner.x + area.width),
                       std::clamp(from.y, corner.y, corner.y + area.height)};
    return cover + nearest.distance(from) * kDistanceCost;
  };
  Vec2 best = start;
  float cheapest = cost(start, startCover);
  for (float y = kFigureOverhang; y <= window.height - area.height - kFigureOverhang; y += kScanStep) {
    for (float x = 0; x <= window.width - area.width; x += kScanStep) {
      const Vec2 corner{x, y};
      const float price = cost(corner, covered(shownFrom(corner, area, window), keepClear, readable, spokenOf, words));
      if (price < cheapest) {
        cheapest = price;
        best = corner;
      }
    }
  }
  // The scan's steps may leave the box a few points over the edge of a text: try it at each edge of what it still
  // covers.
  const Rect shown = shownFrom(best, area, window);
  std::vector<Vec2> nudged;
  for (const std::vector<Rect>* rects : {&keepClear, &readable, &spokenOf, &words}) {
    for (const Rect& rect : *rects) {
      if (!shown.intersectsRect(rect)) continue;
      // Edge to edge is clear: a box that only meets a text's edge covers none of it.
      nudged.push_back({rect.getMaxX(), best.y});
      nudged.push_back({rect.getMinX() - area.width, best.y});
      nudged.push_back({best.x, rect.getMaxY() + kFigureOverhang});
      nudged.push_back({best.x, rect.getMinY() - area.height - kFigureOverhang});
    }
  }
  const Vec2 scanned = best;
  for (const Vec2 corner : nudged) {
    if (corner.x < 0 || corner.x > window.width - area.width || corner.y < kFigureOverhang ||
        corner.y > window.height - area.height - kFigureOverhang || corner.distance(scanned) > kScanStep * 2)
      continue;
    const float price = cost(corner, covered(shownFrom(corner, area, window), keepClear, readable, spokenOf, words));
    if (price < cheapest) {
      cheapest = price;
      best = corner;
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
                          const std::vector<Rect>& readable, const std::vector<Rect>& spokenOf,
                          const std::vector<Rect>& words) {
  Callout best = placeCallout(focus, box, window);
  const Size area{std::trunc(box.width + kFigureWidth), std::trunc(box.height)};
  float least = covered(shownFrom(best.boxPosition, area, window), keepClear, readable, spokenOf, words);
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
    corner.y = std::min(std::max(corner.y, kFigureOverhang), window.height - area.height - kFigureOverhang);
    const float cover = covered(shownFrom(corner, area, window), keepClear, readable, spokenOf, words);
    if (cover < least) {
      least = cover;
      best.boxPosition = corner;
    }
  }
  if (least <= 0) return best;

  // Every place beside the focus covers something: look over the whole window for one that covers less.
  best.boxPosition = cheapestPlace(best.boxPosition, least, focus, area, window, keepClear, readable, spokenOf, words);
  return best;
}

Vec2 placeAside(Vec2 preferred, Size box, Size window, const std::vector<Rect>& readable,
                const std::vector<Rect>& words) {
  const Size area{std::trunc(box.width + kFigureWidth), std::trunc(box.height)};
  const float cover = covered(shownFrom(preferred, area, window), {}, readable, {}, words);
  if (cover <= 0) return preferred;
  const Vec2 middle = preferred + Vec2{area.width / 2, area.height / 2};
  return cheapestPlace(preferred, cover, middle, area, window, {}, readable, {}, words);
}

namespace {

/// A line drawn about this wide, with its antialiasing, runs over what lies this far from its middle.
constexpr float kRingLineReach = 4;

float squared(float value) { return value * value; }

/// Whether the point lies within the ellipse of those half axes round the centre.
bool within(Vec2 point, Vec2 centre, Vec2 radii) {
  if (radii.x <= 0 || radii.y <= 0) return false;
  return squared((point.x - centre.x) / radii.x) + squared((point.y - centre.y) / radii.y) <= 1;
}

}  // namespace

Vec2 ringRadii(const Ring& ring, float picture, float breath) {
  const float radius = picture / 2 * kRingLine * breath;
  return {radius * ring.scale.x, radius * ring.scale.y};
}

bool ringCrosses(const Ring& ring, float picture, const Rect& rect) {
  const Vec2 reach{kRingLineReach, kRingLineReach};
  const Vec2 inner = ringRadii(ring, picture, kRingBreathIn) - reach;
  const Vec2 outer = ringRadii(ring, picture, kRingBreathOut) + reach;
  // Wholly within the line at its narrowest, or wholly beyond it at its widest.
  const Vec2 corners[] = {{rect.getMinX(), rect.getMinY()},
                          {rect.getMaxX(), rect.getMinY()},
                          {rect.getMinX(), rect.getMaxY()},
                          {rect.getMaxX(), rect.getMaxY()}};
  if (std::ranges::all_of(corners, [&](Vec2 corner) { return within(corner, ring.centre, inner); })) return false;
  const Vec2 nearest{std::clamp(ring.centre.x, rect.getMinX(), rect.getMaxX()),
                     std::clamp(ring.centre.y, rect.getMinY(), rect.getMaxY())};
  return within(nearest, ring.centre, outer) || nearest == ring.centre;
}

namespace {

/// The widest and the narrowest that the ring may be squeezed or stretched to.
constexpr float kRingScaleLeast = 0.5f;
constexpr float kRingScaleMost = 2.2f;
constexpr float kRingScaleStep = 0.1f;
/// How far one axis of the ring may differ from the other, in log units.
constexpr float kRingOblong = 0.7f;

/// The radii within which the ring's line at its narrowest leaves what lies there in sight.
Vec2 innerRadii(const Ring& ring, float picture) {
  return ringRadii(ring, picture, kRingBreathIn) - Vec2{kRingLineReach, kRingLineReach};
}

}  // namespace

Rect heldPart(const Rect& target, Size window, const std::vector<Rect>& ownTexts) {
  float left = std::max(target.getMinX(), kRingRoom);
  float right = std::min(target.getMaxX(), window.width - kRingRoom);
  float bottom = std::max(target.getMinY(), kRingRoom);
  float top = std::min(target.getMaxY(), window.height - kRingRoom);
  // Beside words the line keeps clear of them by its reach too, and by what a ring moved a step off the hole's middle
  // needs.
  constexpr float kWordRoom = kRingRoom + 8;
  // Words that lie well within it the ring goes round; those at its edge or beyond it it passes beside, on the side
  // that leaves the most of it.
  const Rect within(target.origin + Vec2{kRingRoom, kRingRoom},
                    Size{target.size.width - 2 * kRingRoom, target.size.height - 2 * kRingRoom});
  for (const Rect& text : ownTexts) {
    const Rect held(Vec2{left, bottom}, Size{right - left, top - bottom});
    if (right <= left || top <= bottom || !held.intersectsRect(text) || contains(within, text)) continue;
    const float cuts[] = {std::max(0.f, top - (text.getMaxY() + kWordRoom)) * (right - left),
                          std::max(0.f, text.getMinY() - kWordRoom - bottom) * (right - left),
                          std::max(0.f, right - (text.getMaxX() + kWordRoom)) * (top - bottom),
                          std::max(0.f, text.getMinX() - kWordRoom - left) * (top - bottom)};
    switch (std::ranges::max_element(cuts) - std::begin(cuts)) {
      case 0: bottom = text.getMaxY() + kWordRoom; break;
      case 1: top = text.getMinY() - kWordRoom; break;
      case 2: left = text.getMaxX() + kWordRoom; break;
      default: right = text.getMinX() - kWordRoom; break;
    }
  }
  if (right <= left || top <= bottom) return {};
  return {Vec2{left, bottom}, Size{right - left, top - bottom}};
}

float reachBeyondRing(const Ring& ring, float picture, const Rect& rect) {
  if (rect.size.width <= 0 || rect.size.height <= 0) return 0;
  const Vec2 inner = innerRadii(ring, picture);
  if (inner.x <= 0 || inner.y <= 0) return rect.size.width + rect.size.height;
  constexpr int kPoints = 16;
  float worst = 0;
  for (int i = 0; i < kPoints; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
    const Vec2 at{rect.getMidX() + std::cos(angle) * rect.size.width / 2,
                  rect.getMidY() + std::sin(angle) * rect.size.height / 2};
    const Vec2 from = at - ring.centre;
    const float reach = std::sqrt(squared(from.x / inner.x) + squared(from.y / inner.y));
    if (reach > 1) worst = std::max(worst, from.length() * (1 - 1 / reach));
  }
  return worst;
}

Ring placeRing(Vec2 focus, float picture, Size window, const std::vector<Rect>& ownTexts,
               const std::vector<Rect>& nearTexts, const Rect& target) {
  // By the window's edge, where the ring round the focus as it is would leave the window, it is squeezed to keep what
  // the step points at within it rather than moved off it.
  const Vec2 plain = ringRadii(Ring{focus}, picture, kRingBreathOut) + Vec2{kRingLineReach, kRingLineReach};
  const bool byTheEdge =
      focus.x < plain.x || focus.y < plain.y || focus.x + plain.x > window.width || focus.y + plain.y > window.height;
  const Rect held = byTheEdge ? heldPart(target, window, ownTexts) : Rect();
  const auto cost = [&](const Ring& ring) {
    const Vec2 outer = ringRadii(ring, picture, kRingBreathOut) + Vec2{kRingLineReach, kRingLineReach};
    const float past = std::max(0.f, outer.x - ring.centre.x) + std::max(0.f, ring.centre.x + outer.x - window.width) +
                       std::max(0.f, outer.y - ring.centre.y) + std::max(0.f, ring.centre.y + outer.y - window.height);
    float total = past * 1e6f;
    // The focus, where the touch goes through, stays within the ring.
    const Vec2 inner = ringRadii(ring, picture, kRingBreathIn) - Vec2{kRingLineReach, kRingLineReach};
    if (!within(focus, ring.centre, inner * 0.8f)) total += 1e7f;
    // What the step points at stays within it, as far as the window leaves room. Ten points of it outside weigh as much
    // as a word beside.
    total += reachBeyondRing(ring, picture, held) * 1e3f;
    for (const Rect& text : ownTexts) {
      if (ringCrosses(ring, picture, text)) total += 1e5f;
    }
    // The words of what stands beside, as the count above a button, stay outside the ring, which would seem to point
    // at them too: a line over them or round them costs less than one over its own words, and more than any squeeze
    // or move.
    for (const Rect& text : nearTexts) {
      const Vec2 nearest{std::clamp(ring.centre.x, text.getMinX(), text.getMaxX()),
                         std::clamp(ring.centre.y, text.getMinY(), text.getMaxY())};
      if (within(nearest, ring.centre, outer) || nearest == ring.centre) total += 1e4f;
    }
    // Moved a point costs less than squeezed a part: a ring off by a few points looks as round as it is.
    const float squeeze = std::abs(std::log(ring.scale.x)) + std::abs(std::log(ring.scale.y)) +
                          2 * std::abs(std::log(ring.scale.x / ring.scale.y));
    return total + squeeze * 200 + ring.centre.distance(focus);
  };
  Ring best{focus};
  float cheapest = cost(best);
  if (cheapest <= 0) return best;
  // A wide button's words run through its middle: the ring goes round them all, as wide as the button.
  constexpr float kShift = 48;
  constexpr float kShiftStep = 6;
  for (float dy = -kShift; dy <= kShift; dy += kShiftStep) {
    for (float dx = -kShift; dx <= kShift; dx += kShiftStep) {
      for (float sx = kRingScaleLeast; sx <= kRingScaleMost + 0.01f; sx += kRingScaleStep) {
        for (float sy = kRingScaleLeast; sy <= kRingScaleMost + 0.01f; sy += kRingScaleStep) {
          if (std::abs(std::log(sx / sy)) > kRingOblong) continue;
          const Ring ring{focus + Vec2{dx, dy}, {sx, sy}};
          if (const float price = cost(ring); price < cheapest) {
            cheapest = price;
            best = ring;
          }
        }
      }
    }
  }
  return best;
}

float arrowDistance(Vec2 ring, float angle, float arrowLength, bool far, float inset) {
  // Its tip over the ring's line as it breathes in, and a little further off as it breathes out.
  constexpr float kDart = 14;
  const float radians = -angle * std::numbers::pi_v<float> / 180;
  const Vec2 way{std::cos(radians), std::sin(radians)};
  const float radius = ring.x > 0 && ring.y > 0 ? 1 / std::sqrt(squared(way.x / ring.x) + squared(way.y / ring.y)) : 0;
  return radius * kRingBreathOut + arrowLength / 2 - inset + (far ? kDart : 0);
}

float pointArrow(Vec2 focus, Size arrow, Size window, float preferred, Vec2 boxCorner, Size box,
                 const std::vector<Rect>& readable, const Rect& hole, const std::vector<Rect>& ownTexts, Vec2 ring,
                 float* inset, const std::vector<Rect>& words) {
  const Rect text = shownFrom(boxCorner, {std::trunc(box.width + kFigureWidth), std::trunc(box.height)}, window);
  // At its angle the arrow stands from near to far of the ring, as it breathes, with its picture turned: the rect
  // that it sweeps.
  const auto swept = [&](float angle, float reach) {
    const float radians = -angle * std::numbers::pi_v<float> / 180;
    const Vec2 way{std::cos(radians), std::sin(radians)};
    const float halfWidth = (std::abs(arrow.width * way.x) + std::abs(arrow.height * way.y)) / 2;
    const float halfHeight = (std::abs(arrow.width * way.y) + std::abs(arrow.height * way.x)) / 2;
    const Vec2 near = focus + way * arrowDistance(ring, angle, arrow.width, false, reach);
    const Vec2 far = focus + way * arrowDistance(ring, angle, arrow.width, true, reach);
    const Vec2 low{std::min(near.x, far.x) - halfWidth, std::min(near.y, far.y) - halfHeight};
    const Vec2 high{std::max(near.x, far.x) + halfWidth, std::max(near.y, far.y) + halfHeight};
    return Rect(low, Size{high.x - low.x, high.y - low.y});
  };
  const auto cost = [&](float angle, float reach) {
    const Rect area = swept(angle, reach);
    // What meets the hole is what the step points at, which the arrow's tip reaches from any side: best over as
    // little of its words as may be. The rest ranks as it does for the text box: a word of the screen beneath costs
    // more than every button and picture the arrow may lie over, so that it covers one only where each side does.
    float total = 0;
    for (const Rect& rect : readable) {
      total += overlap(rect, hole) > 0 ? overlap(area, rect) : costOf(area, rect, kReadableWeight, kTouchCost);
    }
    for (const Rect& rect : words) total += costOf(area, rect, kReadableWeight, kWordCost);
    // The step's own words tell the player what to do: the arrow over them hides them as much as it would hide the
    // words of what the ring goes round.
    total += costOf(area, text, kSpokenOfWeight, kTargetCost);
    // Deeper within the ring the arrow lies over what the step points at and hides it: it goes there only to keep
    // off the words of what the ring goes round, which tell what it is, or to stay in the window.
    if (reach > kArrowInsets[0]) total += kSpokenOfCost + (reach - kArrowInsets[0]) * 2;
    for (const Rect& rect : ownTexts) total += costOf(area, rect, kSpokenOfWeight, kTargetCost);
    // Off the window the arrow is not seen: any side that keeps it whole is better.
    const float past = std::max(0.f, -area.getMinX()) + std::max(0.f, area.getMaxX() - window.width) +
                       std::max(0.f, -area.getMinY()) + std::max(0.f, area.getMaxY() - window.height);
    total += past * 100 * kTargetCost;
    // Of two clear sides, the one it was given, then the nearest to it.
    return total + std::abs(std::remainder(angle - preferred, 360.f));
  };
  float best = preferred;
  float bestInset = kArrowInsets[0];
  float cheapest = cost(preferred, bestInset);
  for (const float reach : kArrowInsets) {
    for (const float angle : {0.f, 45.f, 90.f, 135.f, 180.f, -135.f, -90.f, -45.f}) {
      if (const float price = cost(angle, reach); price < cheapest) {
        cheapest = price;
        best = angle;
        bestInset = reach;
      }
    }
  }
  if (inset) *inset = bestInset;
  return best;
}

float coverage(Vec2 corner, Size box, const std::vector<Rect>& keepClear, const std::vector<Rect>& readable,
               const std::vector<Rect>& spokenOf, const std::vector<Rect>& words) {
  return covered(shownFrom(corner, {std::trunc(box.width + kFigureWidth), std::trunc(box.height)}), keepClear, readable,
                 spokenOf, words);
}

}  // namespace velmora::guide
