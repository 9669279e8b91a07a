#include "lumo/widget/ShapeCircle.h"

#include <algorithm>

#include "engine/scene/Drawing.h"

namespace lumo {

bool ShapeCircle::init() {
  if (!Widget::init()) return false;
  widgetType_ = WidgetType::ShapeCircle;
  drawing_ = engine::Drawing::create();
  addAtOrigin(drawing_);
  return true;
}

void ShapeCircle::drawRenderer(bool) {
  if (parsing_) return;
  drawing_->clear();
  const float diameter = std::min(getWidth(), getHeight());
  if (diameter <= 0) return;
  const float radius = diameter / 2;
  drawing_->drawDot({radius, radius}, radius, bgColor_);
  drawing_->setScale(getWidth() / diameter, getHeight() / diameter);
}

void ShapeCircle::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<ShapeCircle> kAttributes{
      {"bgcolor", [](ShapeCircle& circle, const Attr& attr) { circle.setBgColor(attr.text); }},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
