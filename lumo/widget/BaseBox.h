/*
 * Puts a Layout behind plain setters and runs it over the widget children. A setter that changes a
 * value asks for a redraw, and drawRenderer does the run: it sizes the children against the box,
 * lets the Layout place them, fits the box to the result if told to, and calls the callback. While
 * the box is held, a run is noted instead of done.
 */
#pragma once

#include <functional>

#include "lumo/layout/Layout.h"
#include "lumo/widget/Widget.h"

namespace lumo {

/// A container that runs a Layout over its widget children whenever it or one of them changes.
class BaseBox : public Widget {
 public:
  using LayoutCallfunc = std::function<void(BaseBox*)>;

  static BaseBox* create() { return engine::make<BaseBox>(LayoutType::Absolute); }
  using Widget::init;
  virtual bool init(LayoutType type);

  void setLayoutType(LayoutType type) { changeLayout(&Layout::getType, &Layout::setType, type); }
  LayoutType getLayoutType() const { return layout_.getType(); }
  void setHAlign(HAlign align) { changeLayout(&Layout::getHAlign, &Layout::setHAlign, align); }
  HAlign getHAlign() const { return layout_.getHAlign(); }
  void setVAlign(VAlign align) { changeLayout(&Layout::getVAlign, &Layout::setVAlign, align); }
  VAlign getVAlign() const { return layout_.getVAlign(); }

  /// Sets both gaps, unless the horizontal one has that value already.
  void setGap(uint16_t gap);
  uint16_t getGap() const { return getHGap(); }
  void setHGap(uint16_t gap) { changeLayout(&Layout::getHGap, &Layout::setHGap, gap); }
  uint16_t getHGap() const { return layout_.getHGap(); }
  void setVGap(uint16_t gap) { changeLayout(&Layout::getVGap, &Layout::setVGap, gap); }
  uint16_t getVGap() const { return layout_.getVGap(); }

  void setPaddingLeft(uint16_t padding) { changeLayout(&Layout::getPaddingLeft, &Layout::setPaddingLeft, padding); }
  uint16_t getPaddingLeft() const { return layout_.getPaddingLeft(); }
  void setPaddingRight(uint16_t padding) { changeLayout(&Layout::getPaddingRight, &Layout::setPaddingRight, padding); }
  uint16_t getPaddingRight() const { return layout_.getPaddingRight(); }
  void setPaddingTop(uint16_t padding) { changeLayout(&Layout::getPaddingTop, &Layout::setPaddingTop, padding); }
  uint16_t getPaddingTop() const { return layout_.getPaddingTop(); }
  void setPaddingBottom(uint16_t padding) {
    changeLayout(&Layout::getPaddingBottom, &Layout::setPaddingBottom, padding);
  }
  uint16_t getPaddingBottom() const { return layout_.getPaddingBottom(); }

  /// Called at the end of every layout run.
  void setLayoutCallfunc(LayoutCallfunc callback) { layoutCallfunc_ = std::move(callback); }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void relayoutByChildrenChanges() override { redraw(); }
  void relayoutByChildMoved() override;
  void holdLayout(bool held) override;
  /// The layout run.
  void drawRenderer(bool resize) override;

 protected:
  // For subclasses with a kind of their own. BaseBox::init writes WidgetType::BaseBox, so the kind
  // has to be set after it.
  bool initAs(LayoutType type, WidgetType kind);

 private:
  template <class T>
  void changeLayout(T (Layout::*get)() const, void (Layout::*set)(T), T value) {
    // An equal value costs no layout run.
    if ((layout_.*get)() == value) return;
    (layout_.*set)(value);
    redraw();
  }
  // Two children of 75% in a row 300 wide add up to 150, so the room becomes 300 * 100 / 150 = 200
  // and each child gets 150.
  Size getRoomForPercents() const;

  Layout layout_;
  LayoutCallfunc layoutCallfunc_;
  bool held_ = false;
  // However many runs come while held_ is set, the release makes up for them with a single redraw.
  bool runIsDue_ = false;
};

}  // namespace lumo
