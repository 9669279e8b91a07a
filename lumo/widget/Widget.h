#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Containers.h"
#include "engine/scene/Node.h"
#include "lumo/core/Forward.h"
#include "lumo/core/Types.h"
#include "lumo/lxml/AttrTable.h"

namespace engine {
class Event;
class Touch;
class TouchListener;
}  // namespace engine

namespace lumo {

/// Base of all widgets: a node that is placed and sized by requests, takes touches and reads layout attributes.
///
/// Two geometries exist side by side. The requests (`x`, `left`, a percent width ...) say what is wanted; the node's
/// position and content size are what came of them. Likewise there are two child lists: `addWidget` makes a child that
/// is laid out and found by id, `addChild` one that is merely drawn.
class Widget : public engine::Node {
 public:
  using Widgets = engine::Vector<Widget>;
  using TouchCallfunc = std::function<void(Widget*, TouchType)>;

  /// The value of a position or percent request that has not been made.
  static constexpr float kUnset = -987654321.0f;
  static constexpr bool isSet(float request) { return request != kUnset; }
  /// The colour of a disabled widget.
  static constexpr Color kDarkTint{100, 100, 100};

  static Widget* create() { return engine::make<Widget>(); }
  ~Widget() override;
  bool init() override;

  WidgetType getWidgetType() const { return widgetType_; }
  const std::string& getId() const { return id_; }
  void setId(const std::string& id) { id_ = id; }

  // Position requests. One per axis is live at a time, and a child of a row, column or tile box refuses them all.
  // Right, top and percent requests take effect once the widget has a widget parent.
  void setX(float x);
  float getX() const { return horizontal_.absolute; }
  void setY(float y);
  float getY() const { return vertical_.absolute; }
  void setLeft(float left);
  float getLeft() const { return horizontal_.fromStart; }
  void setRight(float right);
  float getRight() const { return horizontal_.fromEnd; }
  void setBottom(float bottom);
  float getBottom() const { return vertical_.fromStart; }
  void setTop(float top);
  float getTop() const { return vertical_.fromEnd; }
  void setPercentX(float percent);
  float getPercentX() const { return horizontal_.percent; }
  void setPercentY(float percent);
  float getPercentY() const { return vertical_.percent; }
  void setPercentPosition(float percentX, float percentY);
  void setPosition(const Vec2& position) override;
  void setPosition(float x, float y) override;
  void setPositionX(float x) override { setX(x); }
  void setPositionY(float y) override { setY(y); }
  void setZ(int z) { setLocalZOrder(z); }
  int getZ() const { return getLocalZOrder(); }

  // Size requests. A dimension that is not requested follows the content.
  /// Does nothing, and so requests nothing, when the widget has that width already.
  void setWidth(float width);
  float getWidth() const { return getContentSize().width; }
  void ignoreWidth();
  void setHeight(float height);
  float getHeight() const { return getContentSize().height; }
  void ignoreHeight();
  void setPercentWidth(float percent);
  float getPercentWidth() const { return percentWidth_; }
  void setPercentHeight(float percent);
  float getPercentHeight() const { return percentHeight_; }
  void setContentSize(const Size& size) override;
  /// Negative in a dimension that is not requested.
  Size getRequestedSize() const { return size_; }
  /// Whether the size last asked for came from the layout's attributes, as a number of points, rather than from code.
  bool isSizedByLayout() const { return sizedByLayout_; }

  // Margins count in rows, columns and tiles only.
  void setMargin(uint16_t top, uint16_t right, uint16_t bottom, uint16_t left);
  void setMarginTop(uint16_t top) { setMargin(top, marginRight_, marginBottom_, marginLeft_); }
  void setMarginRight(uint16_t right) { setMargin(marginTop_, right, marginBottom_, marginLeft_); }
  void setMarginBottom(uint16_t bottom) { setMargin(marginTop_, marginRight_, bottom, marginLeft_); }
  void setMarginLeft(uint16_t left) { setMargin(marginTop_, marginRight_, marginBottom_, left); }
  uint16_t getMarginTop() const { return marginTop_; }
  uint16_t getMarginRight() const { return marginRight_; }
  uint16_t getMarginBottom() const { return marginBottom_; }
  uint16_t getMarginLeft() const { return marginLeft_; }

  void setAnchorPoint(const Vec2& anchor) override;
  void ignoreAnchorPointForPosition(bool ignore) override;
  /// (0, 0) while the anchor is ignored.
  Vec2 getRealAnchor() const;
  /// A hidden widget takes no room in its parent.
  void setVisible(bool visible) override;

  // Widget children. Null is skipped.
  void addWidget(Widget* widget) { insertWidget(widget, kAtEnd); }
  void addWidget(Widget* widget, const std::string& id);
  void addWidget(Widget* widget, int z);
  void addWidget(Widget* widget, int z, const std::string& id);
  /// The index orders the layout, not the drawing.
  void addWidgetAt(Widget* widget, uint16_t index) { insertWidget(widget, index); }
  virtual void removeWidget(Widget* widget, bool cleanup = true);
  virtual void removeAllWidget();
  virtual const Widgets& getWidgetChildren() const { return widgetChildren_; }
  Widget* getWidgetParent() const { return widgetParent_; }
  void setWidgetParent(Widget* parent) { widgetParent_ = parent; }
  /// Whether the widget parent is a row, column or tile box.
  bool isParentLinearLayout() const;
  /// The size of the parent node, or without one the window's.
  Size getParentSize() const;
  void removeFromParentAndCleanup(bool cleanup) override;

  /// Applies layout attributes without redrawing in between, then redraws once.
  void parse(const AttrNames& names, const AttrValues& values);
  /// Keeps those of the attributes whose values name the window's size ("winwidth-32"), so that a window whose
  /// design size changes can have them read again.
  void keepWindowAttributes(const AttrNames& names, const AttrValues& values);
  /// Reads the kept attributes again, for the design size as it is now. False when there are none.
  bool readWindowAttributesAgain();
  bool hasWindowAttributes() const { return windowAttributes_ != nullptr; }
  /// The same for a widget-valued attribute.
  void parse(const std::string& name, const Widgets& widgets);
  /// An override calls its base class first and then applies its own AttrTable.
  virtual void parseAttr(const AttrNames& names, const AttrValues& values);
  virtual void parseAttr(const std::string& /*name*/, const Widgets& /*widgets*/) {}
  bool isParsing() const { return parsing_; }

  /// Rebuilds what the widget shows. With `resize` it may take its size from that (updateSizeFromContent).
  virtual void drawRenderer(bool /*resize*/) {}
  /// Takes the content's size in each dimension that is not requested.
  void updateSizeFromContent(Size content);
  /// Takes the size without requesting it.
  virtual void updateSize(Size size);
  /// A container's layout resolves the percent sizes, and then the position requests, through these two.
  virtual void updateSizeFromParent(Size parentSize);
  void updateRelativePositionFromParent(Size parentSize);
  /// Applies the edge and percent positions again.
  void updateRelativeLayout();
  void callParentRelayout();
  virtual void relayoutByChildrenChanges() {}
  /// After a child has moved to coordinates of its own: what a layout reads of it, beside anything else, is where it
  /// lies.
  virtual void relayoutByChildMoved() { relayoutByChildrenChanges(); }
  /// While held, a container puts off its layout runs; letting go makes one run if any was due.
  virtual void holdLayout(bool /*held*/) {}

  // The node position at which an edge has that distance. A negative parent size means the widget parent's.
  float left2PositionX(float left) const;
  float right2PositionX(float right, float parentWidth) const;
  float bottom2PositionY(float bottom) const;
  float top2PositionY(float top, float parentHeight) const;

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  /// Whether the widget is tinted while disabled.
  void setDarkMode(bool dark);
  void setFocus();
  void setBlur();
  bool isFocused() const { return focused_; }

  /// Leaving the scene switches touch off.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchListener_ != nullptr; }
  /// Is not remembered while touch is off.
  void setSwallowTouch(bool swallow);
  void setTouchCallfunc(TouchCallfunc callback) { touchCallfunc_ = std::move(callback); }
  /// Marks a button that the node owning the layout binds to its `handlerButton`.
  void setAutoTouchCallfunc(bool automatic) { autoTouchCallfunc_ = automatic; }
  bool isAutoTouchCallfunc() const { return autoTouchCallfunc_; }
  void enableLongPress(bool enabled);
  void setLongPressInterval(float seconds) { longPressInterval_ = seconds; }
  /// Widens the area that takes touches on both sides of each axis whose value is positive.
  void setTouchExtend(int points) { touchExtend_ = {points, points}; }
  void setTouchExtend(Vec2 points) { touchExtend_ = points; }
  /// The touch being tracked, or null.
  engine::Touch* getTouch() const { return touch_; }

  /// Whether a world point lies on the widget and inside the enclosing scroll view.
  bool hitTest(Vec2 worldPoint) const;
  static bool isAncestorsVisible(const engine::Node* node);
  /// Looks no further up than the first ancestor that is no widget.
  static bool isAncestorsEnabled(const engine::Node* node);
  /// Whether the node lies in a scroll view; the nearest one goes to `scrollView`.
  static bool hasAncestorsSVParent(const engine::Node* node, Widget** scrollView = nullptr);
  /// Whether a control below the node has taken the touch, which is then that control's alone: a widget that claimed
  /// it and does something with it (a scroll view only scrolls, and is no such control), or a node of another kind
  /// whose listener claimed it where it lies. Most controls let their touches through, and a button in a scroll view
  /// does so that the view may scroll; whatever holds the control leaves the tap to it all the same.
  static bool isTakenWithin(const engine::Node& node, const engine::Touch& touch);
  /// Whether the widget does something with a touch that it has claimed: by default, when a callback hears its touches.
  /// A widget that answers touches by its own means says so.
  virtual bool takesTouch(const engine::Touch& touch) const;

  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
  virtual void onFocus() {}
  virtual void onBlur();
  virtual void onClick();
  virtual void onDisabled();
  virtual void onLongPress() {}
  /// Runs when a press has lasted the long-press interval.
  void detectiveLongPress(float dt);

  void onExit() override;

 protected:
  static constexpr size_t kAtEnd = SIZE_MAX;

  /// What all forms of addWidget come down to.
  virtual void insertWidget(Widget* widget, size_t index);

  /// Calls drawRenderer unless attributes are being applied.
  void redraw(bool resize = true) {
    if (!parsing_) drawRenderer(resize);
  }
  /// The usual setter: stores a value that differs and redraws.
  template <class T>
  void change(T& setting, const std::type_identity_t<T>& value) {
    if (setting == value) return;
    setting = value;
    redraw();
  }
  /// The requested size, with `content` filling in the dimensions that are not requested.
  Size requestedSizeOr(Size content) const;
  /// Adds a plain child whose lower-left corner lies at the widget's origin.
  void addAtOrigin(engine::Node* node);
  /// The same for a child that passes the widget's colour and opacity on to children of its own.
  void addConduit(engine::Node* node);

  /// Whether the widget and its ancestors are visible and enabled.
  bool isInteractive() const;
  /// Whether the finger has moved too far for a tap.
  static bool isDrag(const engine::Touch& touch);
  void notifyTouch(TouchType type);

  WidgetType widgetType_ = WidgetType::None;
  Size size_{-1, -1};  ///< as requested
  bool parsing_ = false;
  bool enabled_ = true;
  bool darkMode_ = true;
  Widgets widgetChildren_;
  TouchCallfunc touchCallfunc_;

 private:
  /// The position requests of one axis, which starts at the left or the bottom.
  struct Placement {
    float absolute = 0;
    float percent = kUnset;
    float fromStart = kUnset;
    float fromEnd = kUnset;
  };

  bool request(Placement& axis, float Placement::*kind, float value);
  bool hasLiveParent() const { return !parsing_ && widgetParent_; }
  void tellParent();
  void tellParentMoved();
  bool takeSize(Size size);
  void followAnchor();
  void showEnabledState();
  void cancelLongPress();

  struct WindowAttributes {
    AttrNames names;
    AttrValues values;
  };

  std::string id_;
  std::unique_ptr<WindowAttributes> windowAttributes_;  ///< null for the many widgets that have none
  Widget* widgetParent_ = nullptr;
  Placement horizontal_;
  Placement vertical_;
  float percentWidth_ = kUnset;
  float percentHeight_ = kUnset;
  bool sizedByLayout_ = false;
  uint16_t marginTop_ = 0;
  uint16_t marginRight_ = 0;
  uint16_t marginBottom_ = 0;
  uint16_t marginLeft_ = 0;

  engine::Handle<engine::TouchListener> touchListener_;
  engine::Handle<engine::Touch> touch_;
  /// The touch that began on the widget while a control on it took it, for as long as `onTouchBegan` runs.
  const engine::Touch* takenWithin_ = nullptr;
  /// A touch that a control on this swallowing widget took: the widget keeps it from what lies behind, and no more.
  engine::Handle<engine::Touch> heldBack_;
  Vec2 touchExtend_{-1, -1};
  float longPressInterval_ = 0;
  bool longPressEnabled_ = false;
  bool longPressed_ = false;
  bool focused_ = false;
  bool autoTouchCallfunc_ = false;
};

}  // namespace lumo
