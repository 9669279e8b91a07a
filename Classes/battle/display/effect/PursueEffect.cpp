#include "Classes/battle/display/effect/PursueEffect.h"

#include <algorithm>

#include "Classes/base/Actions.h"
#include "Classes/battle/display/effect/BattleCover.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/core/Services.h"
#include "engine/scene/Sprite.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr const char* kFlickerKey = "PursueEffect_schedule";
constexpr float kRestScale = 1.2f;
/// A pulse swings the scale between these thousandths of the one it pulses about.
constexpr int kNarrowestPulse = 950;
constexpr int kWidestPulse = 1050;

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
  rest();
  setVisible(false);
  setOpacity(0);
  return true;
}

void PursueEffect::rest() {
  // The design's scale, where it covers the battle; more where the window shows more, as it fades in and out.
  const Vec2 cover = battleCoverScale(first_->getContentSize());
  setScale(std::max(kRestScale, cover.x), std::max(kRestScale, cover.y));
}

engine::Action* PursueEffect::pulse() const {
  const float swing = static_cast<float>(lumo::MathUtil::random(kNarrowestPulse, kWidestPulse)) / 1000;
  // About the design's scale, and as tall as all that the window shows, whatever the window is when it pulses; and
  // more where even the narrowest pulse would leave some of the battle uncovered.
  const Size picture = first_->getContentSize();
  const float tall = picture.height > 0 ? kRestScale * shownRect().size.height / picture.height : kRestScale;
  const Vec2 cover = battleCoverScale(picture) * (1000.f / kNarrowestPulse);
  return act::scaleTo(0.1f, swing * std::max(kRestScale, cover.x), swing * std::max(tall, cover.y));
}

void PursueEffect::play() {
  // The window may have changed since the last fade-out.
  if (!isVisible()) rest();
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
  rest();
}

}  // namespace velmora
