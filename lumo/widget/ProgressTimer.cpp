/*
 * Drives an engine progress node that reveals a sprite. Shape settings go straight to that node,
 * while the colour, the opacity and the from/to/duration request are stored and handed over by
 * drawRenderer. The request is used up by the draw that carries it out; colour and opacity wait
 * until the node has a sprite. setPercentage and setPercentFromTo bypass the request and act on
 * the node at once.
 */
#include "lumo/widget/ProgressTimer.h"

#include "engine/action/Actions.h"
#include "engine/scene/Progress.h"
#include "engine/scene/Sprite.h"
#include "lumo/widget/Image.h"

namespace lumo {

bool ProgressTimer::init(const std::string& name) {
  if (!Widget::init()) return false;
  // Without a name the node starts with no sprite, and setSource can supply one later.
  engine::Sprite* sprite = name.empty() ? nullptr : Image::createSprite(name);
  if (sprite) Node::setContentSize(sprite->getContentSize());
  timer_ = engine::Progress::create(sprite);
  addAtOrigin(timer_);
  return true;
}

void ProgressTimer::setSource(const std::string& name) {
  // An empty name keeps the present picture, and repeating the name last set here does not load it
  // again.
  if (name.empty() || name == source_) return;
  source_ = name;
  engine::Sprite* sprite = Image::createSprite(name);
  if (sprite) setContentSize(sprite->getContentSize());
  timer_->setSprite(sprite);
}

void ProgressTimer::setProcessType(Type type) {
  timer_->setType(type == Type::Radial ? engine::Progress::Type::Radial : engine::Progress::Type::Bar);
}

void ProgressTimer::setReverseDirection(bool reverse) { timer_->setReverseDirection(reverse); }

void ProgressTimer::setMidpoint(Vec2 midpoint) { timer_->setMidpoint(midpoint); }

void ProgressTimer::setBarChangeRate(Vec2 rate) { timer_->setBarChangeRate(rate); }

void ProgressTimer::setColor(const Color& color) {
  // Kept aside because there may be no sprite yet to take it; updateSpriteAttr passes it on.
  pendingColor_ = color;
  redraw();
}

void ProgressTimer::setOpacity(uint8_t opacity) {
  pendingOpacity_ = opacity;
  redraw();
}

void ProgressTimer::setPercentage(float percent, float duration) {
  if (duration > 0) {
    timer_->runAction(engine::act::progressTo(duration, percent));
  } else {
    timer_->setPercentage(percent);
  }
}

void ProgressTimer::setPercentFromTo(float from, float to, float duration) {
  timer_->runAction(engine::act::progressFromTo(duration, from, to));
}

float ProgressTimer::getPercentage() const { return timer_->getPercentage(); }

void ProgressTimer::setFromPercentage(float percent) {
  request_.from = percent;
  redraw();
}

void ProgressTimer::setToPercentage(float percent) {
  request_.to = percent;
  redraw();
}

void ProgressTimer::setPercentDuration(float seconds) {
  request_.duration = seconds;
  redraw();
}

void ProgressTimer::updatePercentage() {
  // Taking the request out leaves an empty one behind, so a later redraw does not start the same
  // animation again.
  const auto [from, to, duration] = std::exchange(request_, {});
  // From 20 to 80 over 2 seconds runs the whole way. With a duration of 0 it jumps to 80. With
  // only the 80 and 2 seconds, it moves there from whatever is shown now. A start without an end
  // counts as no request and gives 0.
  if (from && to && duration != 0) {
    setPercentFromTo(*from, *to, duration);
  } else {
    setPercentage(to.value_or(0), to ? duration : 0);
  }
}

void ProgressTimer::updateSpriteAttr() {
  // Leaving before the exchanges keeps the pending values for a later draw.
  if (!timer_->getSprite()) return;
  if (const auto color = std::exchange(pendingColor_, {})) timer_->setColor(*color);
  if (const auto opacity = std::exchange(pendingOpacity_, {})) timer_->setOpacity(*opacity);
}

void ProgressTimer::drawRenderer(bool) {
  if (parsing_) return;
  updatePercentage();
  updateSpriteAttr();
}

void ProgressTimer::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<ProgressTimer> kAttributes{
      {"source|src", &ProgressTimer::setSource},
      {"progresstype",
       [](ProgressTimer& timer, const Attr& attr) {
         // Any text other than exactly "radial" means a bar.
         timer.setProcessType(attr.text == "radial" ? Type::Radial : Type::Bar);
       }},
      {"frompercent", &ProgressTimer::setFromPercentage},
      {"topercent|percent", &ProgressTimer::setToPercentage},
      {"duration", &ProgressTimer::setPercentDuration},
      {"reverse", &ProgressTimer::setReverseDirection},
      {"midpoint", &ProgressTimer::setMidpoint},
      {"barchangerate", &ProgressTimer::setBarChangeRate},
      {"opacity", &ProgressTimer::setOpacity},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
