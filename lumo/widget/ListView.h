#pragma once

#include "lumo/widget/ScrollView.h"

namespace lumo {

/// A scroll view that lays its children out as a column, a row or tiles, and scrolls along that layout ("t:listview").
/// Unlike the cells of a GridView, all children exist all the time.
class ListView : public ScrollView {
 public:
  static ListView* create() { return engine::make<ListView>(kDefaultSize); }
  using ScrollView::init;
  virtual bool init(Size size);

  /// Also chooses the scroll direction.
  void setLayoutType(LayoutType type);
  LayoutType getLayoutType() const { return container_->getLayoutType(); }

  void setHAlign(HAlign align) { container_->setHAlign(align); }
  HAlign getHAlign() const { return container_->getHAlign(); }
  void setVAlign(VAlign align) { container_->setVAlign(align); }
  VAlign getVAlign() const { return container_->getVAlign(); }
  void setGap(uint16_t gap) { container_->setGap(gap); }
  uint16_t getGap() const { return container_->getGap(); }
  void setHGap(uint16_t gap) { container_->setHGap(gap); }
  uint16_t getHGap() const { return container_->getHGap(); }
  void setVGap(uint16_t gap) { container_->setVGap(gap); }
  uint16_t getVGap() const { return container_->getVGap(); }
  void setPaddingLeft(uint16_t padding) { container_->setPaddingLeft(padding); }
  uint16_t getPaddingLeft() const { return container_->getPaddingLeft(); }
  void setPaddingRight(uint16_t padding) { container_->setPaddingRight(padding); }
  uint16_t getPaddingRight() const { return container_->getPaddingRight(); }
  void setPaddingTop(uint16_t padding) { container_->setPaddingTop(padding); }
  uint16_t getPaddingTop() const { return container_->getPaddingTop(); }
  void setPaddingBottom(uint16_t padding) { container_->setPaddingBottom(padding); }
  uint16_t getPaddingBottom() const { return container_->getPaddingBottom(); }

  /// The scroll view's own attributes are not read.
  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void updateSize(Size size) override;
  void updateSizeFromParent(Size parentSize) override;

 private:
  void fitContainerAcross();
};

}  // namespace lumo
