/*
 * Moves an image's blur strength from what it is at the start to a target, in whole steps.
 */
#include "lumo/action/RadialBlurTo.h"

#include "lumo/widget/Image.h"

namespace lumo {

bool RadialBlurTo::initWithDuration(float duration, int strength) {
  setDuration(duration);
  endStrength_ = strength;
  return true;
}

void RadialBlurTo::start(engine::Node* target) {
  Action::start(target);
  if (const auto* image = dynamic_cast<Image*>(target)) startStrength_ = image->getRadialBlurStrength();
}

void RadialBlurTo::update(float t) {
  if (auto* image = dynamic_cast<Image*>(getTarget())) {
    // The cast drops the fraction: from 0 to 5, t = 0.5 gives 2.
    image->setRadialBlurStrength(static_cast<int>(startStrength_ + (endStrength_ - startStrength_) * t));
  }
}

}  // namespace lumo
