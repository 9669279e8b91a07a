#include "Classes/battle/display/effect/DamageBubble.h"

#include <algorithm>
#include <cmath>

#include "Classes/base/Actions.h"
#include "engine/core/Services.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

using lumo::MathUtil;

constexpr float kFlight = 0.5f;

/// The end and the two control points of a number's arc, relative to its start. It flies outward, away from the
/// middle of the field, and ends 50 to 100 lower.
struct Arc {
  Vec2 end, control1, control2;
};

Arc drawArc(BattleSide side) {
  const float outward = side == BattleSide::Enemy ? 1.f : -1.f;
  Arc arc;
  // The order of the draws is that of the coordinates.
  arc.end.x = outward * static_cast<float>(MathUtil::random(140, 200));
  arc.end.y = static_cast<float>(MathUtil::random(-100, -50));
  arc.control1.x = outward * static_cast<float>(MathUtil::random(30, 45));
  arc.control1.y = static_cast<float>(MathUtil::random(140, 210));
  arc.control2.x = outward * static_cast<float>(MathUtil::random(100, 140));
  arc.control2.y = static_cast<float>(MathUtil::random(100, 160));
  return arc;
}

/// Where the arc takes a point at progress t of it, from its start.
Vec2 along(const Arc& arc, float t) {
  const float u = 1 - t;
  return arc.control1 * (3 * u * u * t) + arc.control2 * (3 * u * t * t) + arc.end * (t * t * t);
}

/// Narrows the arc, and lowers it, where it would carry a number of that size (in the world) from that start past an
/// edge of the window: near the edge it flies less far, and where there is no room outward at all, it flies inward.
/// `scale` turns the arc's lengths into the world's.
Arc keptInside(Arc arc, Vec2 start, Vec2 scale, Size number) {
  constexpr int kSamples = 16;
  constexpr float kMargin = 4;
  if (scale.x == 0 || scale.y == 0) return arc;
  const Rect window = engine::director().getVisibleRect();
  const float halfWidth = number.width / 2;
  const float halfHeight = number.height / 2;
  float outward = 0;  // how far it goes from the start in the world, on its side
  float highest = 0;
  const float side = arc.end.x * scale.x < 0 ? -1.f : 1.f;
  for (int i = 1; i <= kSamples; ++i) {
    const Vec2 point = along(arc, static_cast<float>(i) / kSamples);
    outward = std::max(outward, point.x * scale.x * side);
    highest = std::max(highest, point.y * scale.y);
  }
  const float edge = side > 0 ? window.getMaxX() - start.x : start.x - window.getMinX();
  const float room = edge - halfWidth - kMargin;
  float across = 1;
  if (outward > room) {
    // Whichever way has more room; each coordinate scaled alike keeps the arc's shape.
    const float inward = (side > 0 ? start.x - window.getMinX() : window.getMaxX() - start.x) - halfWidth - kMargin;
    across = room >= inward ? std::max(room, 0.f) / outward : -std::min(std::max(inward, 0.f) / outward, 1.f);
  }
  const float headroom = window.getMaxY() - start.y - halfHeight - kMargin;
  const float up = highest > headroom && highest > 0 ? std::max(headroom, 0.f) / highest : 1;
  for (Vec2* point : {&arc.end, &arc.control1, &arc.control2}) {
    point->x *= across;
    if (point->y > 0) point->y *= up;
  }
  return arc;
}

}  // namespace

DamageBubble* DamageBubble::create(BattleSide side) {
  return engine::makeWith<DamageBubble>(static_cast<bool (DamageBubble::*)(BattleSide)>(&DamageBubble::init), side);
}

bool DamageBubble::init(BattleSide side) {
  if (!Node::init()) return false;
  side_ = side;
  return true;
}

void DamageBubble::bubble(int value, bool crit) {
  auto* number = Node::create();
  number->setCascadeOpacityEnabled(true);
  float width = 0;
  float height = 0;
  if (crit) {
    auto* mark = lumo::Image::create("battle/crit.png");
    mark->setCascadeOpacityEnabled(true);
    mark->ignoreAnchorPointForPosition(true);
    mark->setPosition(0, 0);
    number->addChild(mark);
    width = static_cast<float>(static_cast<int>(mark->getContentSize().width));
    height = static_cast<float>(static_cast<int>(mark->getContentSize().height));
  }

  auto* label = lumo::Label::create(lumo::StringUtil::format("%d", value), "battle_damage", 0);
  label->setCascadeOpacityEnabled(true);
  label->ignoreAnchorPointForPosition(true);
  const Size text = label->getContentSize();
  label->setPosition(width, width >= 1 ? (height - text.height) * 0.5f : 0);
  number->addChild(label);

  number->setContentSize({static_cast<float>(static_cast<int>(width + text.width)),
                          std::max(height, static_cast<float>(static_cast<int>(text.height)))});
  number->setAnchorPoint(engine::kAnchorMiddle);
  number->setPosition(0, 0);
  addChild(number);

  const Vec2 start = convertToWorldSpace({});
  const Vec2 scale{convertToWorldSpace({1, 0}).x - start.x, convertToWorldSpace({0, 1}).y - start.y};
  const Size size = number->getContentSize();
  const Arc arc =
      keptInside(drawArc(side_), start, scale, {size.width * std::abs(scale.x), size.height * std::abs(scale.y)});
  number->runAction(
      act::sequence(act::spawn(act::easeOut(act::bezierBy(kFlight, arc.control1, arc.control2, arc.end), 1.3f),
                               act::sequence(act::delay(0.45f), act::fadeOut(0.05f))),
                    act::removeSelf()));
}

void DamageBubble::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  // Every action and fighter has moved the numbers for this frame by now; one that its fighter has carried towards an
  // edge stops there.
  constexpr float kMargin = 2;
  const Rect window = engine::director().getVisibleRect();
  const Vec2 origin = convertToWorldSpace({});
  const Vec2 perPoint{convertToWorldSpace({1, 0}).x - origin.x, convertToWorldSpace({0, 1}).y - origin.y};
  for (Node* number : getChildren()) {
    if (perPoint.x == 0 || perPoint.y == 0) break;
    const Size size = number->getContentSize();
    const Vec2 low = number->convertToWorldSpace({0, 0});
    const Vec2 high = number->convertToWorldSpace({size.width, size.height});
    const float left = std::min(low.x, high.x);
    const float right = std::max(low.x, high.x);
    const float top = std::max(low.y, high.y);
    float across = 0;
    if (right > window.getMaxX() - kMargin) across = window.getMaxX() - kMargin - right;
    if (left + across < window.getMinX() + kMargin) across = window.getMinX() + kMargin - left;
    const float down = std::min(0.f, window.getMaxY() - kMargin - top);
    if (across != 0 || down != 0) {
      number->setPosition(number->getPosition() + Vec2{across / perPoint.x, down / perPoint.y});
    }
  }
  Node::visit(renderer, parent);
}

}  // namespace velmora
