/*
 * Lays a coloured progress bar over a background picture, both from the same corner, and moves the
 * bar gradually to each new value.
 */
#include "Classes/battle/display/effect/RoleBar.h"

#include "lumo/widget/Image.h"
#include "lumo/widget/ProgressTimer.h"

namespace velmora {

RoleBar* RoleBar::create(Type type) {
  return engine::makeWith<RoleBar>(static_cast<bool (RoleBar::*)(Type)>(&RoleBar::init), type);
}

bool RoleBar::init(Type type) {
  if (!Node::init()) return false;
  setAnchorPoint(engine::kAnchorMiddle);

  auto* background = lumo::Image::create("battle/bar_bg.png");
  background->ignoreAnchorPointForPosition(true);
  background->setPosition(0, 0);
  addChild(background);
  // Taking the background's size makes the middle anchor centre the whole bar on the node's
  // position.
  setContentSize(background->getContentSize());

  bar_ = lumo::ProgressTimer::create(type == Type::Sp ? "battle/bar_red.png" : "battle/bar_green.png");
  bar_->setProcessType(lumo::ProgressTimer::Type::Bar);
  bar_->setBarChangeRate({1, 0});
  bar_->setMidpoint({1, 1});
  // A new bar is full at once; later values go through setPercentage(), which takes 0.1 s.
  bar_->setPercentage(100);
  bar_->ignoreAnchorPointForPosition(true);
  bar_->setPosition(0, 0);
  addChild(bar_);
  return true;
}

void RoleBar::setPercentage(float percent) { bar_->setPercentage(percent, 0.1f); }

}  // namespace velmora
