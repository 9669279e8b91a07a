/*
 * Places a label inside a clipped strip and slides it left as one action on the label, with the
 * callback as the last step. Stopping the label's actions therefore drops the callback of that
 * pass too.
 */
#include "Classes/view/common/widget/rolling/RollingText.h"

#include "Classes/base/Actions.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/widget/rich/RichLabel.h"

namespace velmora {

bool RollingText::init(Size size, RichLabel* rolling, RichLabel* second, int startOffset, int speed) {
  // doMove divides by the speed, so zero and negative values are refused here.
  if (!rolling || speed <= 0) return false;
  label_ = rolling;
  startOffset_ = startOffset;
  speed_ = speed;

  setContentSize(size);
  setClippingRegion(Rect({}, size));
  resetLblPositions();
  addChild(rolling);
  addChild(second);
  return true;
}

void RollingText::resetLblPositions() {
  label_->setPosition(centreOf(*label_) + Vec2(static_cast<float>(startOffset_), 0));
}

void RollingText::setStr(const std::string& text) {
  stop();
  label_->setText(text);
  resetLblPositions();
}

void RollingText::play() {
  moving_ = false;
  doMove();
}

void RollingText::stop() { label_->stopAllActions(); }

void RollingText::doMove() {
  if (std::exchange(moving_, true)) return;
  const float distance = label_->getWidth() + static_cast<float>(startOffset_);
  label_->runAction(act::sequence(act::moveBy(distance / static_cast<float>(speed_), {-distance, 0}), act::call([this] {
                                    // The function is copied first, so that a callback may call
                                    // setCallFunc without destroying itself while it runs.
                                    if (const std::function<void()> callback = callback_) callback();
                                  })));
}

}  // namespace velmora
