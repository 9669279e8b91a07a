/*
 * Turns a scroll view into a list by keeping three things in step: the container's layout type,
 * the direction of scrolling and the container's size across it. A new layout type and a changed
 * view size both end in fitContainerAcross. That sets the one dimension and then has the container
 * lay its children out again.
 */
#include "lumo/widget/ListView.h"

#include "lumo/layout/BoxAttributes.h"

namespace lumo {

bool ListView::init(Size size) {
  if (!ScrollView::init(size, nullptr)) return false;
  widgetType_ = WidgetType::ListView;
  setLayoutType(LayoutType::Vertical);
  return true;
}

void ListView::setLayoutType(LayoutType type) {
  if (getLayoutType() == type) return;
  container_->setLayoutType(type);
  // Sizes set for the former layout are dropped first. Otherwise the width fixed for a column
  // would stay when the view turns into a row.
  container_->ignoreWidth();
  container_->ignoreHeight();
  fitContainerAcross();
  setScrollDirection(type == LayoutType::Absolute     ? ScrollDirection::Any
                     : type == LayoutType::Horizontal ? ScrollDirection::Horizontal
                                                      : ScrollDirection::Vertical);
}

void ListView::updateSize(Size size) {
  const Size before = getContentSize();
  ScrollView::updateSize(size);
  // The children are laid out again only when the view's size really changed.
  if (getContentSize() != before) fitContainerAcross();
}

void ListView::updateSizeFromParent(Size parentSize) {
  const Size before = getContentSize();
  ScrollView::updateSizeFromParent(parentSize);
  if (getContentSize() != before) fitContainerAcross();
}

/// Gives the container the view's size across the scroll axis. Along it, it follows its children.
void ListView::fitContainerAcross() {
  if (getLayoutType() == LayoutType::Horizontal) {
    container_->setHeight(getHeight());
  } else if (getLayoutType() != LayoutType::Absolute) {
    container_->setWidth(getWidth());
  }
  container_->relayoutByChildrenChanges();
}

void ListView::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<ListView> kAttributes{{"layouttype|layout", &ListView::setLayoutType}};
  static const AttrTable<ListView> kBoxAttributes = boxAttributes<ListView>();
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
  kBoxAttributes.apply(*this, names, values);
}

}  // namespace lumo
