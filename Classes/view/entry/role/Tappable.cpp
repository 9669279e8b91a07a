/*
 * Turns touches on a node into taps. `setTouchEnabled` registers the listener, `onTouchBegan`
 * decides whether to claim a touch, and `onTouchEnded` tests the place again before it calls
 * `onClick`. Both use `hitTest`, which works in the node's own space and so follows its scale and
 * mirroring.
 */
#include "Classes/view/entry/role/Tappable.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"
#include "lumo/widget/Widget.h"

namespace velmora {

void Tappable::setTouchEnabled(bool enabled, bool swallow) {
  engine::EventDispatcher& dispatcher = engine::eventDispatcher();
  // Dropped first in either case, so that enabling twice leaves one listener, with the latest
  // `swallow`.
  dispatcher.removeListenersOf(&node_);
  touchEnabled_ = enabled;
  if (!enabled) return;

  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(swallow);
  listener->onBegan = std::bind_front(&Tappable::onTouchBegan, this);
  listener->onEnded = std::bind_front(&Tappable::onTouchEnded, this);
  listener->onCancelled = std::bind_front(&Tappable::onTouchEnded, this);
  dispatcher.addListener(listener, &node_);
}

bool Tappable::hitTest(Vec2 worldPoint) const {
  lumo::Widget* scrollView = nullptr;
  // In a scroll view only what lies inside its window can be hit, not the parts scrolled out of
  // sight.
  if (hasAncestorsSVParent(&node_, &scrollView)) {
    const Rect shown({}, scrollView->getContentSize());
    if (!shown.containsPoint(scrollView->convertToNodeSpace(worldPoint))) return false;
  }
  const Vec2 point = node_.convertToNodeSpace(worldPoint);
  // The box as it stands, stretched back to where it stood a moment ago (the offset is turned into node space, so
  // that a mirrored or scaled figure stretches the right way).
  const Node* parent = node_.getParent();
  // Subtracting two converted points cancels the node's origin and leaves only the offset between
  // the places.
  const Vec2 back = parent ? node_.convertToNodeSpace(parent->convertToWorldSpace(getRecentPosition())) -
                                 node_.convertToNodeSpace(parent->convertToWorldSpace(node_.getPosition()))
                           : Vec2{};
  const Size size = node_.getContentSize();
  // A box 80 wide with `back.x` of -10 spans -10 to 80; with 10 it spans 0 to 90.
  const Rect swept(std::min(0.f, back.x), std::min(0.f, back.y), size.width + std::abs(back.x),
                   size.height + std::abs(back.y));
  return swept.containsPoint(point);
}

// With the present position as the recent one, `back` is zero and `hitTest` takes the plain box.
Vec2 Tappable::getRecentPosition() const { return node_.getPosition(); }

bool Tappable::isAncestorsVisible(const Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

bool Tappable::isAncestorsEnabled(const Node* node) {
  for (; node; node = node->getParent()) {
    const auto* widget = dynamic_cast<const lumo::Widget*>(node);
    if (widget && !widget->isEnabled()) return false;
  }
  return true;
}

bool Tappable::hasAncestorsSVParent(const Node* node, lumo::Widget** scrollView) {
  return lumo::Widget::hasAncestorsSVParent(node, scrollView);
}

bool Tappable::onTouchBegan(engine::Touch* touch, engine::Event*) const {
  // `givesWay_` is asked last, only for a touch that would otherwise be claimed; when unset, the
  // figure yields to nothing.
  return isAncestorsVisible(&node_) && isAncestorsEnabled(&node_) && hitTest(touch->getLocation()) &&
         !(givesWay_ && givesWay_(touch->getLocation()));
}

void Tappable::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const Handle<Node> keepAlive(&node_);  // the tap may close the screen that holds the figure
  // A finger that has slid off the figure before lifting makes no tap.
  if (hitTest(touch->getLocation())) onClick();
}

}  // namespace velmora
