/*
 * Resizes a node from the size it has when the action starts, so a clone needs only the target
 * size.
 */
#include "lumo/action/SizeTo.h"

#include "engine/scene/Node.h"

namespace lumo {

bool SizeTo::initWithDuration(float duration, Size size) {
  setDuration(duration);
  endSize_ = size;
  return true;
}

void SizeTo::start(engine::Node* target) {
  Action::start(target);
  startSize_ = target->getContentSize();
}

void SizeTo::update(float t) {
  if (engine::Node* target = getTarget()) target->setContentSize(startSize_ + (endSize_ - startSize_) * t);
}

}  // namespace lumo
