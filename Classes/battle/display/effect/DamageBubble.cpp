#include "Classes/battle/display/effect/DamageBubble.h"

#include <algorithm>

#include "Classes/base/Actions.h"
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

  const Arc arc = drawArc(side_);
  number->runAction(
      act::sequence(act::spawn(act::easeOut(act::bezierBy(kFlight, arc.control1, arc.control2, arc.end), 1.3f),
                               act::sequence(act::delay(0.45f), act::fadeOut(0.05f))),
                    act::removeSelf()));
}

}  // namespace velmora
