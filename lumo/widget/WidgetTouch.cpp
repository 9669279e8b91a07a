/*
 * Decides which touches belong to a widget and turns them into focus, clicks and long presses. The
 * listener made in setTouchEnabled passes events to the onTouch methods; onTouchBegan accepts or
 * refuses the touch, onTouchMoved follows it, and onTouchEnded settles whether it was a click.
 * When a control further down has already claimed the touch, onTouchBegan leaves a mark in
 * takenWithin_, from which the listener decides whether to hold the touch back in heldBack_.
 * Results go out through notifyTouch to the one callback.
 */
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "lumo/widget/Widget.h"

// The part of Widget that deals with touch, focus and enabling.
namespace lumo {

using engine::Event;
using engine::Touch;

namespace {

// Scheduling and cancelling must use the same key, or a pending press could not be stopped.
constexpr std::string_view kLongPressKey = "Widget_longPress";
/// A finger that moves further than this many points is dragging.
constexpr float kDragThreshold = 20;

bool isScrollView(WidgetType type) {
  return type == WidgetType::ScrollView || type == WidgetType::ListView || type == WidgetType::CustomScrollView;
}

// The margin is added on both sides: a node of 100 by 40 with a margin of (10, 0) covers x from
// -10 to 110 and y from 0 to 40, in its own coordinates.
bool covers(const engine::Node& node, Vec2 worldPoint, Vec2 margin = {}) {
  const Rect area(-margin, node.getContentSize() + Size(margin.x, margin.y) * 2);
  return area.containsPoint(node.convertToNodeSpace(worldPoint));
}

}  // namespace

void Widget::setEnabled(bool enabled) {
  // The new value is stored before showEnabledState reads it, and an unchanged value triggers
  // nothing.
  if (std::exchange(enabled_, enabled) != enabled) showEnabledState();
}

void Widget::setDarkMode(bool dark) {
  if (std::exchange(darkMode_, dark) != dark) showEnabledState();
}

// Enabling goes through onBlur even without a loss of focus, because that is where the normal
// colour is restored.
void Widget::showEnabledState() { enabled_ ? onBlur() : onDisabled(); }

void Widget::setFocus() {
  // onTouchMoved calls this for each move inside the widget; the exchange lets onFocus run only
  // when the focus is new.
  if (!std::exchange(focused_, true)) onFocus();
}

void Widget::setBlur() {
  if (std::exchange(focused_, false)) onBlur();
}

void Widget::onBlur() { setColor(Color::kWhite); }

void Widget::onDisabled() {
  if (darkMode_) setColor(kDarkTint);
}

void Widget::onClick() { notifyTouch(TouchType::Click); }

void Widget::setTouchEnabled(bool enabled) {
  if (isTouchEnabled() == enabled) return;
  engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
  if (!enabled) {
    // The member is emptied before the call, so isTouchEnabled is already false while the listener
    // is being removed.
    dispatcher.removeListener(std::exchange(touchListener_, nullptr));
    return;
  }

  // The handler's callbacks may drop the last reference to the widget. A touch that is only held back reaches none.
  const auto forwardTo = [this](auto handler, bool ends) {
    return [this, handler, ends](Touch* touch, Event* event) {
      const engine::Handle<Widget> keepAlive(this);
      if (heldBack_ != touch) return (this->*handler)(touch, event);
      // Moves leave the hold in place; the end or cancellation lets go of it.
      if (ends) heldBack_.reset();
    };
  };
  touchListener_ = engine::makeHandle<engine::TouchListener>();
  // Returning true claims the touch. takenWithin_ is cleared first so that no mark from an earlier
  // touch counts, and touchListener_ is tested again afterwards because a callback may have
  // switched touch off.
  touchListener_->onBegan = [this](Touch* touch, Event* event) {
    const engine::Handle<Widget> keepAlive(this);
    takenWithin_ = nullptr;
    if (onTouchBegan(touch, event)) return true;
    // A widget that keeps touches from what lies behind it keeps one that a control on it took too, doing nothing with
    // it: the tap is the control's alone.
    const bool holds = takenWithin_ == touch && touchListener_ && touchListener_->isSwallowTouches();
    takenWithin_ = nullptr;
    if (holds) heldBack_ = touch;
    return holds;
  };
  touchListener_->onMoved = forwardTo(&Widget::onTouchMoved, false);
  touchListener_->onEnded = forwardTo(&Widget::onTouchEnded, true);
  touchListener_->onCancelled = forwardTo(&Widget::onTouchCancelled, true);
  dispatcher.addListener(touchListener_, this);
}

void Widget::setSwallowTouch(bool swallow) {
  if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::onExit() {
  setTouchEnabled(false);
  cancelLongPress();
  Node::onExit();
}

bool Widget::hitTest(Vec2 worldPoint) const {
  Widget* scrollView = nullptr;
  // A part that is scrolled out of view takes no touches, and the extended touch area does not
  // reach beyond the scroll view either.
  if (hasAncestorsSVParent(this, &scrollView) && !covers(*scrollView, worldPoint)) return false;
  // Negative values, such as the default of -1, count as no extension.
  return covers(*this, worldPoint, {std::max(touchExtend_.x, 0.f), std::max(touchExtend_.y, 0.f)});
}

bool Widget::isAncestorsVisible(const Node* node) {
  // Starts at the parent; the node's own visibility is the caller's business, as in isInteractive.
  while (node && (node = node->getParent())) {
    if (!node->isVisible()) return false;
  }
  return true;
}

bool Widget::isAncestorsEnabled(const Node* node) {
  const auto* parent = node ? dynamic_cast<const Widget*>(node->getParent()) : nullptr;
  return !parent || (parent->enabled_ && isAncestorsEnabled(parent));
}

// Leaves scrollView untouched when it returns false, so read it only after a true result.
bool Widget::hasAncestorsSVParent(const Node* node, Widget** scrollView) {
  for (Node* ancestor = node ? node->getParent() : nullptr; ancestor; ancestor = ancestor->getParent()) {
    auto* widget = dynamic_cast<Widget*>(ancestor);
    if (!widget || !isScrollView(widget->widgetType_)) continue;
    if (scrollView) *scrollView = widget;
    return true;
  }
  return false;
}

bool Widget::isTakenWithin(const engine::Node& node, const Touch& touch) {
  // The node itself does not count as below itself, because the walk starts at the taker's parent.
  const auto isBelow = [&node](const engine::Node* taker) {
    for (const engine::Node* above = taker->getParent(); above; above = above->getParent()) {
      if (above == &node) return true;
    }
    return false;
  };
  for (const engine::TouchListener* listener :
       engine::Director::getInstance().getEventDispatcher().claimantsOf(touch)) {
    const engine::Node* taker = listener->getNode();
    if (!taker || !isBelow(taker)) continue;
    const auto* widget = dynamic_cast<const Widget*>(taker);
    // A claimant that does not qualify does not end the search; a later one still may.
    if (widget ? !isScrollView(widget->widgetType_) && widget->takesTouch(touch)
               : covers(*taker, touch.getStartLocation())) {
      return true;
    }
  }
  return false;
}

bool Widget::takesTouch(const Touch&) const { return static_cast<bool>(touchCallfunc_); }

bool Widget::isInteractive() const {
  return isVisible() && enabled_ && isAncestorsVisible(this) && isAncestorsEnabled(this);
}

bool Widget::isDrag(const Touch& touch) {
  // The first test catches a jump within one event, the second a slow drift: two moves of 15
  // points in one direction stay under the limit singly but add up to 30. Exactly 20 is still a
  // tap.
  return touch.getDelta().length() > kDragThreshold ||
         touch.getLocation().distance(touch.getStartLocation()) > kDragThreshold;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  // Set before the callback runs, so that getTouch works in it. Began is reported before any test,
  // thus also for touches that miss; Pressed follows only for an accepted one.
  touch_ = touch;
  notifyTouch(TouchType::Began);
  if (!isInteractive() || !hitTest(touch->getLocation())) {
    touch_.reset();
    return false;
  }
  // Scroll views are exempt, so that a drag which starts on a button inside can still scroll them.
  if (!isScrollView(widgetType_) && isTakenWithin(*this, *touch)) {
    touch_.reset();
    takenWithin_ = touch;
    return false;
  }
  // With the initial interval of 0 no long press is scheduled, even when it is enabled.
  if (longPressEnabled_ && longPressInterval_ > 0) {
    scheduleOnce(kLongPressKey, longPressInterval_, [this](float dt) { detectiveLongPress(dt); });
  }
  setFocus();
  notifyTouch(TouchType::Pressed);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  if (hitTest(touch->getLocation())) {
    setFocus();
  } else {
    // Coming back restores the focus but does not start the long press again.
    cancelLongPress();
    setBlur();
  }
  notifyTouch(TouchType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  const engine::Handle<Widget> keepAlive(this);
  cancelLongPress();
  // Measured before the blur and the callback, either of which may move or resize the widget.
  const bool hit = hitTest(touch->getLocation());
  setBlur();
  notifyTouch(TouchType::Ended);
  // A long press has already been reported, so it does not count as a click too. The flag is then
  // reset for the next touch.
  if (hit && !longPressed_) onClick();
  longPressed_ = false;
  touch_.reset();
}

void Widget::enableLongPress(bool enabled) {
  longPressEnabled_ = enabled;
  // Also stops a press that is already being timed.
  if (!enabled) cancelLongPress();
}

void Widget::detectiveLongPress(float) {
  onLongPress();
  longPressed_ = true;
  notifyTouch(TouchType::LongPress);
}

void Widget::cancelLongPress() { unschedule(kLongPressKey); }

void Widget::notifyTouch(TouchType type) {
  // A copy, as the callback may replace itself.
  if (const TouchCallfunc callback = touchCallfunc_) callback(this, type);
}

}  // namespace lumo
