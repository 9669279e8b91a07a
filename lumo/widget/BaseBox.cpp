#include "lumo/widget/BaseBox.h"

#include "lumo/core/LumoMgr.h"
#include "lumo/layout/BoxAttributes.h"

namespace lumo {

bool BaseBox::init(LayoutType type) {
  if (!Widget::init()) return false;
  layout_.setType(type);
  widgetType_ = WidgetType::BaseBox;
  return true;
}

bool BaseBox::initAs(LayoutType type, WidgetType kind) {
  if (!BaseBox::init(type)) return false;
  widgetType_ = kind;
  return true;
}

void BaseBox::setGap(uint16_t gap) {
  if (getHGap() == gap) return;
  layout_.setHGap(gap);
  layout_.setVGap(gap);
  redraw();
}

void BaseBox::relayoutByChildMoved() {
  // A child that places itself moves no other, and a box of a set size does not follow its children's reach: a run
  // would leave every child where it is. A callback still hears of each run.
  if (getLayoutType() == LayoutType::Absolute && size_.width >= 0 && size_.height >= 0 && !layoutCallfunc_) return;
  redraw();
}

void BaseBox::holdLayout(bool held) {
  held_ = held;
  if (!held && std::exchange(runIsDue_, false)) redraw();
}

void BaseBox::drawRenderer(bool resize) {
  if (held_) {
    runIsDue_ = true;
    return;
  }
  if (!LumoMgr::getInstance()->getConfig()->getLayoutSwitch()) return;

  layout_.calcVirtualSize(widgetChildren_, size_);
  for (size_t i = 0; i < widgetChildren_.size(); ++i) {  // by index: a child that redraws may change the list
    Widget* child = widgetChildren_[i];
    child->updateSizeFromParent(getRoomForPercents());
    if (getLayoutType() == LayoutType::Absolute) child->updateRelativePositionFromParent(layout_.getVirtualSize());
  }
  const Size content = layout_.doLayout(widgetChildren_, size_);
  if (resize) updateSizeFromContent(content);
  if (layoutCallfunc_) layoutCallfunc_(this);
}

/// Percentages that add up to more than 100 along a row or column share its room in proportion.
Size BaseBox::getRoomForPercents() const {
  Size room = layout_.getVirtualSize();
  const Size percents = layout_.getPercentSize();
  if (getLayoutType() == LayoutType::Horizontal && percents.width > 100) room.width *= 100 / percents.width;
  if (getLayoutType() == LayoutType::Vertical && percents.height > 100) room.height *= 100 / percents.height;
  return room;
}

void BaseBox::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<BaseBox> kAttributes = boxAttributes<BaseBox>();
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
