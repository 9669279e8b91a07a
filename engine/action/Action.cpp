/*
 * Keeps an action's clock: the first step after a start adds no time, and the last sets the
 * elapsed time to exactly the duration.
 */
#include "engine/action/Action.h"

#include "engine/core/Timing.h"

namespace engine {

void Action::start(Node* target) {
  target_ = target;
  elapsed_ = 0;
  ticked_ = false;
  ++run_;
}

void Action::stop() {
  target_ = nullptr;
  ++run_;
}

void Action::step(float seconds) {
  if (ticked_) elapsed_ += seconds;
  ticked_ = true;
  if (hasElapsed(elapsed_, duration_)) {
    elapsed_ = duration_;
    update(1);
  } else {
    update(static_cast<float>(elapsed_ / duration_));
  }
}

}  // namespace engine
