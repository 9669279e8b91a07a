#include "Classes/battle/display/effect/PursueEffect.h"

#include <algorithm>

#include "Classes/base/Actions.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Services.h"
#include "engine/scene/Sprite.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr const char* kFlickerKey = "PursueEffect_schedule";
constexpr float kRestScale = 1.2f;

lumo::Image* addLines(engine::Node& parent, const char* picture) {
  auto* lines = lumo::Image::create(picture);
  lines->setPosition(parent.getContentSize().width / 2, parent.getContentSize().height / 2);
  if (engine::Sprite* sprite = lines->getSprite()) sprite->setBlend(engine::Blend::Additive);
  parent.addChild(lines);
  return lines;
}

/// A draw above 5 of 1 to 10 mirrors.
float randomSign() { return lumo::MathUtil::random(1, 10) > 5 ? -1.f : 1.f; }

}  // namespace

bool PursueEffect::init() {
  if (!Node::init()) return false;
  setContentSize(engine::director().getWinSize());
  setAnchorPoint(engine::kAnchorMiddle);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  first_ = addLines(*this, "battle/pursue_effect_1.png");
  second_ = addLines(*this, "battle/pursue_effect_2.png");
  setScale(kRestScale);
  setVisible(false);
  setOpacity(0);
  return true;
}

engine::Action* PursueEffect::pulse() const {
  const float scale = static_cast<float>(lumo::MathUtil::random(950, 1050)) / 1000 * kRestScale;
  // As tall as all that the window shows, also beyond the design, whatever the window is when it pulses; and wider
  // where a wide window shows more than the pictures at rest would cover.
  const Size picture = first_->getContentSize();
  const Size shown = shownRect().size;
  const float stretch = picture.height > 0 ? shown.height / picture.height : 1;
  const float widen = picture.width > 0 ? std::max(1.f, shown.width / (picture.width * kRestScale)) : 1;
  return act::scaleTo(0.1f, scale * widen, scale * stretch);
}

void PursueEffect::play() {
  runAction(act::sequence(act::show(), act::fadeIn(0.05f), pulse(), act::call([this] { handlerPlay(); })));
  schedule(kFlickerKey, 0.01f, [this](float seconds) { handlerScale(seconds); });
}

void PursueEffect::handlerPlay() {
  runAction(act::sequence(pulse(), act::call([this] { handlerPlay(); })));
}

void PursueEffect::handlerScale(float) {
  // The draws go in this order: both widths, then both heights.
  const float firstX = randomSign();
  const float secondX = randomSign();
  const float firstY = randomSign();
  const float secondY = randomSign();
  first_->setScale(firstX, firstY);
  second_->setScale(secondX, secondY);
}

void PursueEffect::stop() {
  unscheduleAll();
  stopAllActions();
  runAction(act::sequence(act::fadeOut(0.05f), act::hide()));
  setScale(kRestScale);
}

}  // namespace velmora
