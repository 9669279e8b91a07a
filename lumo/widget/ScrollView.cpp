/*
 * Moves a container behind a clipped view by touch, by glide or by an animated scroll. The size of
 * container and view gives scrollRect_, the range of resting positions, and offset_ remembers the
 * place so that it survives a new layout. A touch moves the container directly; its release either
 * settles at once or starts a glide that update advances frame by frame. Settling rebounds from
 * beyond an edge, or snaps to a step, or simply ends. Animated moves pass through animateContainer
 * and finish in handlerScrollEnd, which clears scrolling_, the flag that makes update report
 * movement.
 */
#include "lumo/widget/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/event/Event.h"
#include "engine/render/Renderer.h"

namespace lumo {

namespace act = engine::act;

namespace {

// Speeds are in points a second.
constexpr float kScrollToSpeed = 1500;
// A release at this speed or below settles at once and does not glide.
constexpr float kMinGlideSpeed = 500;
constexpr float kMaxGlideSpeed = 1000;
constexpr float kDeceleration = 1000;
// Used only to decide when a glide beyond an edge is over; the step itself is still computed with
// kDeceleration.
constexpr float kDecelerationBeyondEdge = 3000;
constexpr float kReboundSpeed = 500;
constexpr float kLongestRebound = 0.2f;
/// The part of the finger's movement that the container follows beyond an edge.
constexpr float kDragBeyondEdge = 0.2f;
constexpr float kGlideBeyondEdge = 0.5f;
// Marks the animation of scrollTo, so that a later call can tell it from a rebound.
constexpr int kScrollToTag = 999901;

/// The nearest multiple of the step, an exact half going away from zero. The position's fraction stays.
float snap(float position, float step) {
  // The remainder needs whole numbers and takes the sign of the position. With a step of 100,
  // -170.5 has the rest -70 and goes to -200.5, while -130.5 has -30 and goes to -100.5. A step
  // below 1 gives the rest 0, which leaves the position alone.
  const int wholeStep = static_cast<int>(step);
  const int rest = wholeStep > 0 ? static_cast<int>(position) % wholeStep : 0;
  if (std::abs(rest) < step / 2 || rest == 0) return position - rest;
  return position + std::copysign(step - std::abs(rest), rest);
}

}  // namespace

ScrollView::~ScrollView() {
  // There is no container if init stopped before creating one.
  if (!container_) return;
  // Whoever still holds the container must not be led back here.
  container_->setLayoutCallfunc(nullptr);
  // A running animation ends with a call that captured this view, so it must not outlive it.
  container_->stopAllActions();
}

bool ScrollView::init(Size size, BaseBox* container) {
  if (!Widget::init()) return false;
  widgetType_ = WidgetType::ScrollView;
  Node::setContentSize(size);

  container_ = container ? container : BaseBox::create();
  addAtOrigin(container_);
  // The callback keeps the range up to date whenever the container reports a layout; the direct
  // call after it sets up the first range and position.
  container_->setLayoutCallfunc([this](BaseBox*) { handlerContainerLayout(); });
  handlerContainerLayout();

  setTouchEnabled(true);
  scheduleUpdate();
  return true;
}

// The container and its range

void ScrollView::insertWidget(Widget* widget, size_t index) {
  if (index == kAtEnd) {
    container_->addWidget(widget);
  } else {
    container_->addWidgetAt(widget, static_cast<uint16_t>(index));
  }
}

void ScrollView::setContainerSize(Size size) {
  container_->setContentSize(size);
  calcScrollRect();
}

void ScrollView::updateSize(Size size) {
  Widget::updateSize(size);
  // Runs after the base class, because the range is computed from the view's new size.
  handlerContainerLayout();
}

void ScrollView::updateSizeFromParent(Size parentSize) {
  Widget::updateSizeFromParent(parentSize);
  handlerContainerLayout();
}

/// Content that is smaller than the view rests at its top left.
void ScrollView::calcScrollRect() {
  // A view 200 high with content 500 high gives y from -300, where the top shows, to 0, where the
  // bottom shows. Content 50 high gives the single value 150, which puts its top edge at the
  // view's top.
  const Size excess = container_->getContentSize() - getContentSize();
  scrollRect_ = {std::min(0.f, -excess.width), -excess.height, std::max(0.f, excess.width),
                 std::max(0.f, excess.height)};
}

void ScrollView::handlerContainerLayout() {
  calcScrollRect();
  // The vertical offset counts from the top, so content that grows keeps its place. In a view 200
  // high, content of 500 at y -260 has the offset -40; grown to 700 it goes to -460, still 40
  // below its beginning.
  container_->setPosition(limited({offset_.x, getHeight() - container_->getHeight() - offset_.y}));
  // The limit may have moved the container, so the offset is read back from where it really is.
  rememberOffset();
}

void ScrollView::placeContainer(Vec2 position) {
  container_->stopAllActions();
  container_->setPosition(limited(position));
  rememberOffset();
}

void ScrollView::rememberOffset() {
  offset_ = {container_->getPositionX(), getHeight() - container_->getHeight() - container_->getPositionY()};
}

Vec2 ScrollView::limited(Vec2 position) const {
  return {std::clamp(position.x, scrollRect_.getMinX(), scrollRect_.getMaxX()),
          std::clamp(position.y, scrollRect_.getMinY(), scrollRect_.getMaxY())};
}

Vec2 ScrollView::getContentOffset() const {
  const Vec2 position = container_->getPosition();
  const Vec2 lowest = scrollRect_.origin;
  // Gives 0 at the left or top and 1 at the right or bottom, with values outside that beyond an
  // edge. For a range from -300 to 0, y -300 gives 0 and y -75 gives 0.75. An axis whose lowest
  // position is 0 gives 0 and avoids a division by zero.
  return {lowest.x == 0 ? 0 : position.x / lowest.x, lowest.y == 0 ? 0 : 1 - position.y / lowest.y};
}

bool ScrollView::isBegin() const {
  if (direction_ == ScrollDirection::Horizontal) return getContentOffset().x <= 0;
  // Where the direction is neither horizontal nor vertical, the view counts as being at its
  // beginning, and isEnd does the same for the end.
  return direction_ != ScrollDirection::Vertical || getContentOffset().y <= 0;
}

bool ScrollView::isEnd() const {
  if (direction_ == ScrollDirection::Horizontal) return getContentOffset().x >= 1;
  return direction_ != ScrollDirection::Vertical || getContentOffset().y >= 1;
}

bool ScrollView::checkCanScroll() const {
  if (!scrollEnabled_) return false;
  const bool wider = container_->getWidth() > getWidth();
  const bool taller = container_->getHeight() > getHeight();
  switch (direction_) {
    case ScrollDirection::Horizontal: return wider;
    case ScrollDirection::Vertical: return taller;
    // Auto scrolls even when the content fits; Any needs content larger than the view on at least
    // one axis.
    case ScrollDirection::Auto: return true;
    case ScrollDirection::Any: break;
  }
  return wider || taller;
}

void ScrollView::updateContainerPos(Vec2 position) {
  if (!bounceEnabled_) position = limited(position);
  // The other axis is put back after the limiting, so a drag along one axis leaves the other
  // coordinate exactly as it was.
  if (dragAxis_ == ScrollDirection::Horizontal) position.y = container_->getPositionY();
  if (dragAxis_ == ScrollDirection::Vertical) position.x = container_->getPositionX();
  container_->setPosition(position);
}

// Dragging and gliding

bool ScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (!Widget::onTouchBegan(touch, event)) return false;
  // Stopping the animation also drops its closing call, so scrolling_ stays set until the release
  // settles the view.
  container_->stopAllActions();
  gliding_ = false;
  touching_ = true;
  touchTime_ = 0;
  touchStartPoint_ = touch->getLocation();
  // With Auto, dragAxis_ is left as it is.
  if (direction_ != ScrollDirection::Auto) dragAxis_ = direction_;
  return true;
}

void ScrollView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  Widget::onTouchMoved(touch, event);
  if (!checkCanScroll()) return;
  scrolling_ = true;
  // Beyond an edge a finger movement of 10 moves the container by 2.
  updateContainerPos(container_->getPosition() + touch->getDelta() * (isNeedRebound() ? kDragBeyondEdge : 1));
}

void ScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  Widget::onTouchEnded(touch, event);
  touching_ = false;
  if (!checkCanScroll()) return;
  aimGlide(touch->getLocation() - touchStartPoint_);
  isNeedRebound() || glideSpeed_ <= kMinGlideSpeed ? settle() : fling();
}

/// The speed is that of the whole gesture, not of its last moment.
void ScrollView::aimGlide(Vec2 move) {
  float distance = 0;
  switch (direction_) {
    case ScrollDirection::Any:
      distance = move.length();
      glideDirection_ = move.normalized();
      break;
    case ScrollDirection::Horizontal:
      distance = move.x;
      // A move of less than one point may get the wrong sign here, but it is cut to 0 below, so
      // the speed is 0 and no glide follows.
      glideDirection_ = {distance >= 1 ? 1 : -1, 0};
      break;
    case ScrollDirection::Vertical:
      distance = move.y;
      glideDirection_ = {0, distance >= 1 ? 1 : -1};
      break;
    case ScrollDirection::Auto: break;
  }
  distance = std::abs(std::trunc(distance));
  // 300 points in 0.4 seconds give 750. The comparison multiplies by the time, so a touch that
  // ended before any update, with a time of 0, gets the top speed without a division by zero.
  glideSpeed_ = distance == 0 ? 0 : distance >= kMaxGlideSpeed * touchTime_ ? kMaxGlideSpeed : distance / touchTime_;
}

/// A quick release goes one step on where the view snaps along a fixed axis, and glides otherwise.
void ScrollView::fling() {
  if (needSorption() && direction_ != ScrollDirection::Any) {
    const Vec2 position = container_->getPosition();
    // Along a fixed axis one component is 0, so the sum is the sign of the other.
    const float sign = glideDirection_.x + glideDirection_.y;
    // With a vertical step of 100, a release at y -260 moving upwards snaps to -300, adds 100 and
    // scrolls to -200.
    scrollTo(getSorptionPosition(position) + sorption_ * sign - position, true);
  } else {
    gliding_ = true;
    glideTime_ = 0;
  }
}

void ScrollView::inertia(float dt) {
  // Taking the speed at the middle of the frame gives the exact distance under even deceleration,
  // whatever the frame's length. From 750, a first frame of 0.1 seconds moves 700 * 0.1 = 70.
  const float midTime = glideTime_ + dt / 2;
  glideTime_ += dt;
  const bool beyondEdge = isNeedRebound();
  // A glide at 750 lasts 0.75 seconds inside the range. Beyond an edge it ends once 0.25 seconds
  // have passed since its start, so a longer one turns back in the first frame found outside.
  if (glideSpeed_ <= (beyondEdge ? kDecelerationBeyondEdge : kDeceleration) * glideTime_) {
    gliding_ = false;
    settle();
    return;
  }
  float step = (glideSpeed_ - kDeceleration * midTime) * dt;
  // The speed is at most 1000, so glideTime_ is below a third of a second here and the factor
  // stays positive.
  if (beyondEdge) step *= (1 - glideTime_) * kGlideBeyondEdge;
  scrolling_ = true;  // also when a reload has ended the scroll in mid-glide
  updateContainerPos(container_->getPosition() + glideDirection_ * step);
}

void ScrollView::update(float dt) {
  // Records what touches and animations did since the last frame; a glide step made below is
  // recorded in the next one.
  if (scrolling_) rememberOffset();
  if (gliding_) inertia(dt);
  // Tested again because inertia may have just ended the scroll, which has then already been
  // reported by handlerScrollEnd.
  if (scrolling_) {
    didScroll();
    notify(didScrollCallfunc_);
  }
  if (touching_) touchTime_ += dt;
}

// Coming to rest

void ScrollView::settle() {
  // The edge comes before the snapping: a container outside its range returns to the limit, and
  // the end of that move does not snap.
  if (isNeedRebound()) {
    rebound();
  } else if (needSorption()) {
    sorption();
  } else {
    handlerScrollEnd();
  }
}

void ScrollView::rebound() {
  const Vec2 target = limited(container_->getPosition());
  // A distance of 50 takes 0.1 seconds, and from 100 upwards it stays at 0.2.
  const float duration = std::min(kLongestRebound, target.distance(container_->getPosition()) / kReboundSpeed);
  animateContainer(act::backOut(act::moveTo(duration, target)), engine::Action::kNoTag);
}

void ScrollView::setSorption(Vec2 step) { sorption_ = {std::abs(step.x), std::abs(step.y)}; }

void ScrollView::sorption() {
  const Vec2 position = container_->getPosition();
  if (needSorption()) scrollTo(getSorptionPosition(position) - position, true);
}

Vec2 ScrollView::getSorptionPosition(Vec2 position) const {
  return {snap(position.x, sorption_.x), snap(position.y, sorption_.y)};
}

void ScrollView::scrollTo(Vec2 distance, bool animated, float speed) {
  // Finishes the scroll under way by a jump, so that distances add up: two quick calls of 100 move
  // 200 in all. The tag has to be looked up before the actions are stopped.
  if (container_->getActionByTag(kScrollToTag)) container_->setPosition(limited(scrollTarget_));
  container_->stopAllActions();

  const Vec2 start = container_->getPosition();
  // Stored without limits; whoever reads it applies them at that time, when the range may have
  // changed.
  scrollTarget_ = start + distance;
  if (!animated) {
    container_->setPosition(limited(scrollTarget_));
    handlerScrollEnd();
    return;
  }
  const float duration = start.distance(limited(scrollTarget_)) / (speed > 0 ? speed : kScrollToSpeed);
  // Limited after the cut to whole points, as cutting could otherwise leave the range when an edge
  // has a fraction.
  const Vec2 wholeTarget = limited({std::trunc(scrollTarget_.x), std::trunc(scrollTarget_.y)});
  animateContainer(act::sineIn(act::moveTo(duration, wholeTarget)), kScrollToTag);
}

std::optional<Vec2> ScrollView::scrollUnderWayTo() const {
  // A drag, a glide and a rebound do not count, since only scrollTo sets this tag.
  if (!container_->getActionByTag(kScrollToTag)) return std::nullopt;
  return limited(scrollTarget_);
}

void ScrollView::scrollTo(Location location, bool animated, float speed) {
  // A scroll that is under way is completed first, so the distance counts from where that one ends.
  const Vec2 position = container_->getActionByTag(kScrollToTag) ? limited(scrollTarget_) : container_->getPosition();
  Vec2 target = position;
  switch (location) {
    // Moving the container down brings its top into view, so the top is the lowest y; in the same
    // way the left is the highest x.
    case Location::Top: target.y = scrollRect_.getMinY(); break;
    case Location::Bottom: target.y = scrollRect_.getMaxY(); break;
    case Location::Left: target.x = scrollRect_.getMaxX(); break;
    case Location::Right: target.x = scrollRect_.getMinX(); break;
  }
  scrollTo(target - position, animated, speed);
}

void ScrollView::animateContainer(engine::Action* move, int tag) {
  engine::Action* action = act::sequence(move, act::call([this] { handlerScrollEnd(); }));
  // The tag belongs to the whole sequence, so the scroll is found by it until the closing call is
  // done.
  action->setTag(tag);
  container_->stopAllActions();
  container_->runAction(action);
  scrolling_ = true;
}

void ScrollView::handlerScrollEnd() {
  // A callback may let go of the last reference to this view, so one is held until the end.
  const engine::Handle<ScrollView> keepAlive(this);
  rememberOffset();
  // Cleared before the callbacks, since one of them may start a new scroll that sets it again.
  scrolling_ = false;
  endScroll();
  notify(endScrollCallfunc_);
}

void ScrollView::notify(const ScrollCallfunc& callback) {
  // A copy, as the callback may replace itself.
  if (const ScrollCallfunc running = callback) running(this);
}

// Clipping

Rect ScrollView::getViewRect() const {
  Size size = getContentSize();
  for (const Node* node = this; node; node = node->getParent()) {
    size = {size.width * node->getScaleX(), size.height * node->getScaleY()};
  }
  // A negative scale makes the view extend to the left or downwards from its origin. With a width
  // of 100, a scale of -1 and the origin at x 300, the rectangle starts at 200 and is 100 wide.
  const Vec2 mirroring(std::min(size.width, 0.f), std::min(size.height, 0.f));
  return {convertToWorldSpace({}) + mirroring, {std::abs(size.width), std::abs(size.height)}};
}

void ScrollView::visit(engine::Renderer& renderer, const engine::Transform& parentTransform) {
  // Leaves before the push, so that each pushed scissor has its pop.
  if (!isVisible()) return;
  renderer.pushScissor(getGlobalZOrder(), getViewRect());
  Widget::visit(renderer, parentTransform);
  renderer.popScissor(getGlobalZOrder());
}

void ScrollView::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<ScrollView> kAttributes{
      {"sorption", &ScrollView::setSorption},
      {"direction|scrolldirection", &ScrollView::setScrollDirection},
      {"scrollenabled|scrollenable|scroll", &ScrollView::setScrollEnabled},
      {"bounceenabled|bounceenable|bounce", &ScrollView::setBounceEnabled},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
