#pragma once

#include <cstdint>

#include "engine/base/Containers.h"
#include "lumo/core/Types.h"

namespace lumo {

class Widget;

/// Measures and places the children of a box. Hidden children take no room and are not placed.
/// `requested` is the box's requested size, in which a negative dimension follows the content.
class Layout {
 public:
  using Widgets = engine::Vector<Widget>;

  /// The room of which the children's percent sizes are a share: along a row or column what the other children leave,
  /// across it the inner size. Also sums those percentages.
  Size calcVirtualSize(const Widgets& children, Size requested);
  /// Places the children as the type says and returns the size that the box should have.
  Size doLayout(const Widgets& children, Size requested) const;

  /// Places nothing: the children follow their own requests.
  Size absoluteLayout(const Widgets&, Size) const { return virtualSize_; }
  Size horizontalLayout(const Widgets& children, Size requested) const;
  Size verticalLayout(const Widgets& children, Size requested) const;
  /// Rows break at the requested width, or without one at the window's.
  Size tileLayout(const Widgets& children, Size requested) const;

  LayoutType getType() const { return type_; }
  void setType(LayoutType type) { type_ = type; }
  uint16_t getPaddingLeft() const { return paddingLeft_; }
  void setPaddingLeft(uint16_t padding) { paddingLeft_ = padding; }
  uint16_t getPaddingRight() const { return paddingRight_; }
  void setPaddingRight(uint16_t padding) { paddingRight_ = padding; }
  uint16_t getPaddingTop() const { return paddingTop_; }
  void setPaddingTop(uint16_t padding) { paddingTop_ = padding; }
  uint16_t getPaddingBottom() const { return paddingBottom_; }
  void setPaddingBottom(uint16_t padding) { paddingBottom_ = padding; }
  uint16_t getHGap() const { return hGap_; }
  void setHGap(uint16_t gap) { hGap_ = gap; }
  uint16_t getVGap() const { return vGap_; }
  void setVGap(uint16_t gap) { vGap_ = gap; }
  HAlign getHAlign() const { return hAlign_; }
  void setHAlign(HAlign align) { hAlign_ = align; }
  VAlign getVAlign() const { return vAlign_; }
  void setVAlign(VAlign align) { vAlign_ = align; }
  Size getVirtualSize() const { return virtualSize_; }
  void setVirtualSize(Size size) { virtualSize_ = size; }
  Size getPercentSize() const { return percentSize_; }
  void setPercentSize(Size size) { percentSize_ = size; }

 private:
  Size getPaddings() const { return {paddingLeft_ + paddingRight_, paddingTop_ + paddingBottom_}; }

  LayoutType type_ = LayoutType::Absolute;
  uint16_t paddingLeft_ = 0;
  uint16_t paddingRight_ = 0;
  uint16_t paddingTop_ = 0;
  uint16_t paddingBottom_ = 0;
  uint16_t hGap_ = 0;
  uint16_t vGap_ = 0;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Bottom;
  Size virtualSize_{-1, -1};
  Size percentSize_{-1, -1};
};

}  // namespace lumo
