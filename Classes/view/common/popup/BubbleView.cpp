#include "Classes/view/common/popup/BubbleView.h"

#include <optional>
#include <utility>
#include <vector>

#include "Classes/base/Actions.h"
#include "Classes/view/common/popup/KeptClear.h"
#include "Classes/view/common/popup/SharedPopup.h"

namespace velmora {

void BubbleView::bubble(BubbleInfo::Type type, uint32_t id, int count, float delay, float duration,
                        const std::string& text) {
  if (BubbleView* view = SharedPopup<BubbleView>::get()) {
    view->exeBubble(BubbleInfo::create(type, id, count, text), delay, duration);
  }
}

void BubbleView::bubble(const BubbleInfo::Parameters& parameters, float delay, float duration) {
  if (BubbleView* view = SharedPopup<BubbleView>::get())
    view->exeBubble(BubbleInfo::create(parameters), delay, duration);
}

namespace {

constexpr float kBubbleMargin = 10;
constexpr Vec2 kBubbleStep{0, 70};  // between one bubble and the next
constexpr const char* kBubbleKeepClearKey = "BubbleView::keepClear";

}  // namespace

bool BubbleView::init() {
  if (!ViewPanel::init(kMessageOptions)) return false;
  setContentSize(engine::director().getWinSize());
  return true;
}

void BubbleView::exeBubble(BubbleInfo* bubble, float delay, float duration) {
  if (!bubble) return;
  duration_ = duration;
  bubble->setPosition(messagePoint() - Vec2(0, 60));
  bubble->setCallfunc([this](Node* ended) { handlerBubble(ended); });
  bubble->setDuration(duration);
  bubble->setVisible(false);
  addChild(bubble);

  if (!std::exchange(shown_, true)) show();
  keepClear();
  schedule(kBubbleKeepClearKey, 0, [this](float) { keepClear(); });

  queue_.emplace_back(act::sequence(act::delay(delay), act::call([this, bubble] { actionCall(bubble); }),
                                    act::call([this] { actionEnd(); })));
  if (queue_.size() == 1) runAction(queue_.front());
}

Vec2 BubbleView::placeInWindow() const { return windowPoint(0.5f, 0.5f) + Vec2{0, shift_}; }

void BubbleView::keepClear() {
  // The bubbles rise one after the other from below the message point: from there to as high as they rise, and
  // wherever they have been pushed up to, is where a reward may hide the player's own figure. They keep clear of what
  // a toast keeps clear of.
  std::optional<Rect> column;
  for (const Handle<Node>& child : getChildren()) {
    if (!dynamic_cast<BubbleInfo*>(child.get())) continue;
    const Rect box = boundsInWindow(*child);
    const Vec2 fromStart = child->getPosition() - (messagePoint() - kBubbleStep);
    const Rect risen{box.origin - fromStart, Size{box.size.width, box.size.height + BubbleInfo::kRise}};
    column = (column ? column->unionWith(box) : box).unionWith(risen);
  }
  if (!column) return;
  const Vec2 low = column->origin - Vec2{0, shift_};
  const float shift = clearPlaceNow(low, column->size, kBubbleMargin).y - low.y;
  if (shift == shift_) return;
  setPosition(getPosition() + Vec2{0, shift - shift_});
  shift_ = shift;
}

void BubbleView::actionCall(BubbleInfo* bubble) {
  inFlight_.push_back(bubble);
  pushUp(bubble);
  bubble->play();
}

void BubbleView::actionEnd() {
  queue_.pop_front();
  if (!queue_.empty()) runAction(queue_.front());
}

void BubbleView::pushUp(BubbleInfo* bubble) {
  bubble->setPosition(messagePoint() - kBubbleStep);
  for (const Handle<BubbleInfo>& flying : inFlight_) {
    flying->runAction(act::sineOut(act::moveBy(duration_ * 0.1f, kBubbleStep)));
  }
}

void BubbleView::handlerBubble(Node* bubble) {
  std::erase_if(inFlight_, [bubble](const Handle<BubbleInfo>& flying) { return flying.get() == bubble; });
  bubble->removeFromParent();
  if (!inFlight_.empty()) return;
  shown_ = false;
  hide();
}

void BubbleView::onWindowResized(Size before) {
  // Each bubble keeps its distance to the message point, which the window moves: a bubble that rises goes on rising
  // from there.
  std::vector<std::pair<Node*, Vec2>> bubbles;
  for (const Handle<Node>& child : getChildren()) {
    if (dynamic_cast<BubbleInfo*>(child.get())) bubbles.emplace_back(child.get(), child->getPosition());
  }
  ViewPanel::onWindowResized(before);
  const Vec2 moved = messagePoint() - messagePointIn(before);
  for (const auto& [bubble, at] : bubbles) bubble->setPosition(at + moved);
}

}  // namespace velmora
