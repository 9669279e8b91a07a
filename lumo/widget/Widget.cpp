/*
 * Turns requests for position and size into the geometry of the node, keeps the list of widget
 * children and applies layout attributes. A setter records what is wanted, works out the node's
 * position or size when it can, and then usually tells the widget parent, whose layout answers
 * through updateSizeFromParent and updateRelativePositionFromParent. While parse runs, parsing_
 * silences redraw and tellParent, and requests that depend on the parent are only stored; parse
 * then draws once. Calls written with Node:: bypass the overrides here, which would record a new
 * request or notify the parent.
 */
#include "lumo/widget/Widget.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "lumo/layout/Flow.h"
#include "lumo/layout/LayoutUtil.h"

// Geometry, children and attributes. Touch, focus and enabling are in WidgetTouch.cpp.
namespace lumo {
namespace {

/// As a parent size: ask the widget parent.
constexpr float kOwnParent = -1;

// Capped at the full length but not from below: of 200 points, 150 percent gives 200 and -10
// percent gives -20.
float percentOf(float length, float percent) { return length * std::min(percent / 100, 1.f); }

/// The handler of an attribute that is either a length or, when it ends in "%", a percentage.
AttrTable<Widget>::Handler lengthOrPercent(void (Widget::*setLength)(float), void (Widget::*setPercent)(float)) {
  // Captures both member pointers by value, because the handler lives on in a static table after
  // this function has returned.
  return [=](Widget& widget, const Attr& attr) {
    if (attr.text.ends_with('%')) {
      (widget.*setPercent)(ParamUtil::readPercent(attr.text));
    } else {
      (widget.*setLength)(attr.as<float>());
    }
  };
}

// Limits the value before the cast, since converting a float beyond the range of uint8_t is
// undefined. 0.5 gives 127, 2 gives 255, and a negative number or NaN gives 0.
uint8_t toOpacity(float alpha) { return alpha > 0 ? static_cast<uint8_t>(std::min(alpha * 255, 255.f)) : 0; }

}  // namespace

bool Widget::init() {
  if (!Node::init()) return false;
  // Lets the tint of a disabled widget, and its opacity, reach the children.
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  Node::setAnchorPoint(engine::kAnchorMiddle);
  return true;
}

Widget::~Widget() {
  // widgetParent_ is a raw pointer, so a child that somebody else keeps alive must not go on
  // pointing here. The check spares a child that has been given another parent meanwhile.
  for (Widget* child : widgetChildren_) {
    if (child->widgetParent_ == this) child->widgetParent_ = nullptr;
  }
}

// Position

/// Makes `kind` the live request of the axis. False when it is that already, or when the parent does the placing.
bool Widget::request(Placement& axis, float Placement::*kind, float value) {
  // An edge request overrules the absolute one but leaves its value readable.
  const bool overruled = kind == &Placement::absolute && (isSet(axis.fromStart) || isSet(axis.fromEnd));
  // After setX(10), setLeft(5) and setX(10) again, absolute still equals 10, yet the last call
  // must count because the left edge is in force; overruled lets it through.
  if ((axis.*kind == value && !overruled) || isParentLinearLayout()) return false;
  // Members left out of the braces fall back to kUnset, which drops the other requests of the
  // axis. A percent request drops the absolute value too, so getX then returns kUnset.
  axis = {.absolute = kind == &Placement::percent ? kUnset : axis.absolute};
  axis.*kind = value;
  return true;
}

void Widget::setX(float x) {
  if (!request(horizontal_, &Placement::absolute, x)) return;
  Node::setPositionX(x);
  tellParentMoved();
}

void Widget::setY(float y) {
  if (!request(vertical_, &Placement::absolute, y)) return;
  Node::setPositionY(y);
  tellParentMoved();
}

// Needs only the widget's own anchor and width, so the position is set even without a parent. With
// the anchor at 0.5, a width of 100 and left 10, it becomes 60.
void Widget::setLeft(float left) {
  if (!request(horizontal_, &Placement::fromStart, left)) return;
  Node::setPositionX(left2PositionX(left));
  tellParent();
}

void Widget::setBottom(float bottom) {
  if (!request(vertical_, &Placement::fromStart, bottom)) return;
  Node::setPositionY(bottom2PositionY(bottom));
  tellParent();
}

// During parsing or without a widget parent the request is only stored, and
// updateRelativePositionFromParent resolves it later.
void Widget::setRight(float right) {
  if (request(horizontal_, &Placement::fromEnd, right) && hasLiveParent()) {
    Node::setPositionX(right2PositionX(right, kOwnParent));
  }
}

void Widget::setTop(float top) {
  if (request(vertical_, &Placement::fromEnd, top) && hasLiveParent()) {
    Node::setPositionY(top2PositionY(top, kOwnParent));
  }
}

// The percentage places the anchor point, not an edge: 50 percent in a parent 300 wide gives 150,
// whatever the widget's own width.
void Widget::setPercentX(float percent) {
  if (request(horizontal_, &Placement::percent, percent) && hasLiveParent()) {
    Node::setPositionX(percentOf(widgetParent_->getWidth(), percent));
  }
}

void Widget::setPercentY(float percent) {
  if (request(vertical_, &Placement::percent, percent) && hasLiveParent()) {
    Node::setPositionY(percentOf(widgetParent_->getHeight(), percent));
  }
}

void Widget::setPercentPosition(float percentX, float percentY) {
  setPercentX(percentX);
  setPercentY(percentY);
}

void Widget::setPosition(const Vec2& position) { setPosition(position.x, position.y); }

// Replaces the edge and percent requests of both axes. Unlike setX it does not compare with the
// former value, so the parent hears of a repeated position too.
void Widget::setPosition(float x, float y) {
  if (isParentLinearLayout()) return;
  horizontal_ = {.absolute = x};
  vertical_ = {.absolute = y};
  Node::setPosition(x, y);
  tellParentMoved();
}

// An unset distance counts as 0, which puts the edge on the parent's origin.
float Widget::left2PositionX(float left) const { return getRealAnchor().x * getWidth() + (isSet(left) ? left : 0); }

float Widget::bottom2PositionY(float bottom) const {
  return getRealAnchor().y * getHeight() + (isSet(bottom) ? bottom : 0);
}

// Converts to a distance from the left first. In a parent 300 wide, right 20 with a width of 100
// means left 180, and an anchor of 0.5 makes the position 230.
float Widget::right2PositionX(float right, float parentWidth) const {
  if (parentWidth < 0) parentWidth = widgetParent_ ? widgetParent_->getWidth() : 0;
  return left2PositionX(parentWidth - right - getWidth());
}

float Widget::top2PositionY(float top, float parentHeight) const {
  if (parentHeight < 0) parentHeight = widgetParent_ ? widgetParent_->getHeight() : 0;
  return bottom2PositionY(parentHeight - top - getHeight());
}

// The empty size that stands in for a missing widget parent is not used for placing, because the
// callee returns before it reads the size.
void Widget::updateRelativeLayout() {
  updateRelativePositionFromParent(widgetParent_ ? widgetParent_->getContentSize() : Size());
}

// At most one edge or percent request is set per axis, so the lines do not compete. An axis with
// an absolute request matches none of them and keeps the node position that its setter wrote.
void Widget::updateRelativePositionFromParent(Size parentSize) {
  if (isParentLinearLayout()) return;
  if (isSet(getLeft())) Node::setPositionX(left2PositionX(getLeft()));
  if (isSet(getBottom())) Node::setPositionY(bottom2PositionY(getBottom()));
  if (!widgetParent_) return;
  if (isSet(getRight())) Node::setPositionX(right2PositionX(getRight(), parentSize.width));
  if (isSet(getTop())) Node::setPositionY(top2PositionY(getTop(), parentSize.height));
  if (isSet(getPercentX())) Node::setPositionX(percentOf(parentSize.width, getPercentX()));
  if (isSet(getPercentY())) Node::setPositionY(percentOf(parentSize.height, getPercentY()));
}

void Widget::setAnchorPoint(const Vec2& anchor) {
  Node::setAnchorPoint(anchor);
  followAnchor();
}

void Widget::ignoreAnchorPointForPosition(bool ignore) {
  Node::ignoreAnchorPointForPosition(ignore);
  followAnchor();
}

// The edge requests measure from the edge, the node from its anchor. With left 10 and a width of
// 100, moving the anchor from 0.5 to 0 must move the position from 60 to 10.
void Widget::followAnchor() {
  if (!hasLiveParent()) return;
  updateRelativeLayout();
  tellParent();
}

Vec2 Widget::getRealAnchor() const { return LayoutUtil::getRealAnchor(this); }

// Size

void Widget::setWidth(float width) {
  // Noted before the early return, so the flag tells who asked last even when the width stays the
  // same.
  sizedByLayout_ = parsing_;
  if (getWidth() == width) return;
  size_.width = width;
  // Must be cleared before updateSize, because takeSize looks at the percentages to decide whether
  // the parent is told.
  percentWidth_ = kUnset;
  updateSize({width, getHeight()});
}

void Widget::setHeight(float height) {
  sizedByLayout_ = parsing_;
  if (getHeight() == height) return;
  size_.height = height;
  percentHeight_ = kUnset;
  updateSize({getWidth(), height});
}

// Records the request before any comparison. Unlike setWidth, it can therefore fix a size that so
// far came from the content, even when that size is the same.
void Widget::setContentSize(const Size& size) {
  sizedByLayout_ = parsing_;
  size_ = size;
  percentWidth_ = percentHeight_ = kUnset;
  updateSize(size);
}

void Widget::setPercentWidth(float percent) {
  if (percentWidth_ == percent) return;
  percentWidth_ = percent;
  // Zero rather than negative: the width counts as requested, so the content no longer decides it.
  // The real length arrives with updateSizeFromParent.
  size_.width = 0;
  tellParent();
}

void Widget::setPercentHeight(float percent) {
  if (percentHeight_ == percent) return;
  percentHeight_ = percent;
  size_.height = 0;
  tellParent();
}

// Hands the width back to the content: -1 marks it as not requested. The overriding setContentSize
// would store the 0 as a new request and undo that.
void Widget::ignoreWidth() {
  percentWidth_ = kUnset;
  size_.width = -1;
  Node::setContentSize({0, getHeight()});
  redraw(false);
}

void Widget::ignoreHeight() {
  percentHeight_ = kUnset;
  size_.height = -1;
  Node::setContentSize({getWidth(), 0});
  redraw(false);
}

void Widget::updateSize(Size size) {
  // Passes false because the size is settled here and the rebuilt content should not replace it.
  if (takeSize(size)) redraw(false);
}

void Widget::updateSizeFromContent(Size content) {
  // Uses takeSize and not updateSize, since drawing is what leads here and another redraw would
  // start it over. With a requested size of (120, -1) and content of (80, 30) the widget becomes
  // (120, 30).
  if (size_.width < 0 || size_.height < 0) takeSize(requestedSizeOr(content));
}

// Only percent dimensions change; the others keep their present length. In a parent of 400 by 300,
// a width of 50 percent becomes 200, which is also stored in size_ as the requested width. An
// unchanged size ends here, without a redraw.
void Widget::updateSizeFromParent(Size parentSize) {
  Size size = getContentSize();
  if (isSet(percentWidth_)) size.width = size_.width = percentOf(parentSize.width, percentWidth_);
  if (isSet(percentHeight_)) size.height = size_.height = percentOf(parentSize.height, percentHeight_);
  if (size == getContentSize()) return;
  Node::setContentSize(size);  // the parent is the caller, so it is not told
  updateRelativeLayout();
  redraw(false);
}

/// False when the widget has that size already.
bool Widget::takeSize(Size size) {
  if (size == getContentSize()) return false;
  Node::setContentSize(size);
  // With both dimensions in percent the parent determines the size, so telling it would only
  // repeat its layout. Otherwise it is told before the relative positions are applied, so that
  // they use its size after any change that its layout makes.
  if (!isSet(percentWidth_) || !isSet(percentHeight_)) tellParent();
  updateRelativeLayout();
  return true;
}

Size Widget::requestedSizeOr(Size content) const { return flow::orContent(size_, content); }

void Widget::setMargin(uint16_t top, uint16_t right, uint16_t bottom, uint16_t left) {
  marginTop_ = top;
  marginRight_ = right;
  marginBottom_ = bottom;
  marginLeft_ = left;
  // A parent of another kind does not read margins, so it is left alone.
  if (isParentLinearLayout()) tellParent();
}

void Widget::setVisible(bool visible) {
  if (isVisible() == visible) return;
  Node::setVisible(visible);
  tellParent();
}

// Parent and children

bool Widget::isParentLinearLayout() const {
  const WidgetType type = widgetParent_ ? widgetParent_->widgetType_ : WidgetType::None;
  return type == WidgetType::HBox || type == WidgetType::VBox || type == WidgetType::TileBox;
}

Size Widget::getParentSize() const {
  return getParent() ? getParent()->getContentSize() : engine::Director::getInstance().getWinSize();
}

// Is not silenced by parsing_, in contrast to tellParent.
void Widget::callParentRelayout() {
  if (widgetParent_) widgetParent_->relayoutByChildrenChanges();
}

void Widget::tellParent() {
  if (!parsing_) callParentRelayout();
}

void Widget::tellParentMoved() {
  if (!parsing_ && widgetParent_) widgetParent_->relayoutByChildMoved();
}

void Widget::addWidget(Widget* widget, const std::string& id) {
  // Set before the insertion, so that the redraw it causes already finds the id.
  if (widget) widget->setId(id);
  addWidget(widget);
}

void Widget::addWidget(Widget* widget, int z) {
  if (widget) widget->setZ(z);
  addWidget(widget);
}

void Widget::addWidget(Widget* widget, int z, const std::string& id) {
  if (widget) widget->setId(id);
  addWidget(widget, z);
}

void Widget::insertWidget(Widget* widget, size_t index) {
  if (!widget) return;
  // Leaving the old parent may drop the last reference to the widget.
  const engine::Handle<Widget> keepAlive(widget);
  // Also runs when the old parent is this widget, so adding a child again moves it. The index then
  // counts in the shortened list: from A, B, C, inserting A at 1 gives B, A, C.
  if (widget->widgetParent_) widget->widgetParent_->removeWidget(widget, false);
  addChild(widget);
  // The limit turns kAtEnd, or an index that is too large, into an append.
  widgetChildren_.insert(widgetChildren_.begin() + std::min(index, widgetChildren_.size()), widget);
  // Must precede the redraw, because layout asks the child for its parent's type and size.
  widget->setWidgetParent(this);
  redraw();
}

void Widget::removeWidget(Widget* widget, bool cleanup) {
  if (!widget) return;
  const engine::Handle<Widget> keepAlive(widget);
  // Detaches the widget from its actual node parent, which need not be this widget. The list below
  // is searched separately and may not hold it.
  if (Node* parent = widget->getParent()) parent->removeChild(widget, cleanup);
  widget->setWidgetParent(nullptr);
  const auto listed = std::ranges::find(widgetChildren_, widget, &engine::Handle<Widget>::get);
  if (listed != widgetChildren_.end()) widgetChildren_.erase(listed);
  redraw();
}

void Widget::removeAllWidget() {
  // Each removal asks for a redraw; holding puts off the layout runs in between. The loop ends
  // only when the list is empty, so an override of removeWidget has to take the child out of
  // widgetChildren_.
  holdLayout(true);
  while (!widgetChildren_.empty()) removeWidget(widgetChildren_.front());
  holdLayout(false);
  redraw();
}

void Widget::removeFromParentAndCleanup(bool cleanup) {
  // Goes through the parent, so that its list and layout follow. A widget added with addChild has
  // no widget parent and leaves as a plain node.
  if (widgetParent_) {
    widgetParent_->removeWidget(this, cleanup);
  } else {
    Node::removeFromParentAndCleanup(cleanup);
  }
}

void Widget::addAtOrigin(Node* node) {
  node->ignoreAnchorPointForPosition(true);
  node->setPosition(0, 0);
  addChild(node);
}

void Widget::addConduit(Node* node) {
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
  addAtOrigin(node);
}

// Attributes

void Widget::parse(const AttrNames& names, const AttrValues& values) {
  parsing_ = true;
  parseAttr(names, values);
  // Cleared before drawing, so that a size taken from the content can reach the parent through
  // tellParent.
  parsing_ = false;
  drawRenderer(true);
}

void Widget::keepWindowAttributes(const AttrNames& names, const AttrValues& values) {
  // Names and values belong together by index; a surplus in the longer list is ignored.
  for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (!ParamUtil::namesWindowSize(values[i])) continue;
    if (!windowAttributes_) windowAttributes_ = std::make_unique<WindowAttributes>();
    // An include's attribute overrides the same one of the file's root.
    auto& kept = *windowAttributes_;
    if (const auto same = std::ranges::find(kept.names, names[i]); same != kept.names.end()) {
      kept.values[static_cast<size_t>(same - kept.names.begin())] = values[i];
    } else {
      // Both lists must grow together, because a kept value is found by the index of its name.
      kept.names.push_back(names[i]);
      kept.values.push_back(values[i]);
    }
  }
}

bool Widget::readWindowAttributesAgain() {
  if (!windowAttributes_) return false;
  const WindowAttributes kept = *windowAttributes_;  // parsing may in theory replace them
  parse(kept.names, kept.values);
  return true;
}

void Widget::parse(const std::string& name, const Widgets& widgets) {
  parsing_ = true;
  parseAttr(name, widgets);
  parsing_ = false;
  drawRenderer(true);
}

void Widget::parseAttr(const AttrNames& names, const AttrValues& values) {
  // Built on the first call and shared by all widgets, so handlers get the widget as an argument.
  // Those for the anchor and visibility use the Node setters directly; what the overrides add is
  // silent during parse anyway.
  static const AttrTable<Widget> kAttributes{
      {"id", &Widget::setId},
      {"width", lengthOrPercent(&Widget::setWidth, &Widget::setPercentWidth)},
      {"height", lengthOrPercent(&Widget::setHeight, &Widget::setPercentHeight)},
      {"size|contentsize", &Widget::setContentSize},
      {"x", lengthOrPercent(&Widget::setX, &Widget::setPercentX)},
      {"y", lengthOrPercent(&Widget::setY, &Widget::setPercentY)},
      {"z", &Widget::setZ},
      // Layout files spell it "postion".
      {"postion|pos", [](Widget& widget, const Attr& attr) { widget.setPosition(attr.as<Vec2>()); }},
      {"left", &Widget::setLeft},
      {"right", &Widget::setRight},
      {"top", &Widget::setTop},
      {"bottom", &Widget::setBottom},
      {"marginleft", &Widget::setMarginLeft},
      {"marginright", &Widget::setMarginRight},
      {"margintop", &Widget::setMarginTop},
      {"marginbottom", &Widget::setMarginBottom},
      {"anchor", [](Widget& widget, const Attr& attr) { widget.Node::setAnchorPoint(attr.as<Vec2>()); }},
      {"ignoreanchor",
       [](Widget& widget, const Attr& attr) { widget.Node::ignoreAnchorPointForPosition(attr.as<bool>()); }},

      {"visible", [](Widget& widget, const Attr& attr) { widget.Node::setVisible(attr.as<bool>()); }},
      {"color", [](Widget& widget, const Attr& attr) { widget.setColor(ParamUtil::readColor3B(attr.text)); }},
      {"alpha", [](Widget& widget, const Attr& attr) { widget.setOpacity(toOpacity(attr.as<float>())); }},
      {"opacity", &Widget::setOpacity},
      {"rotation", &Widget::setRotation},
      {"rotationx", &Widget::setRotationSkewX},
      {"rotationy", &Widget::setRotationSkewY},
      {"scale", [](Widget& widget, const Attr& attr) { widget.setScale(attr.as<float>()); }},
      {"scalex", &Widget::setScaleX},
      {"scaley", &Widget::setScaleY},

      {"enabled|enable", &Widget::setEnabled},
      {"darkmode", &Widget::setDarkMode},
      {"touchenabled|touchenable", &Widget::setTouchEnabled},
      {"swallowtouch", &Widget::setSwallowTouch},
      {"enablelongpress", &Widget::enableLongPress},
      {"longpressinterval", &Widget::setLongPressInterval},
      {"touchextend", [](Widget& widget, const Attr& attr) { widget.setTouchExtend(attr.as<uint32_t>()); }},
      {"touchextend2", [](Widget& widget, const Attr& attr) { widget.setTouchExtend(attr.as<Vec2>()); }},
      {"autotouchcallfunc", &Widget::setAutoTouchCallfunc},
  };
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
