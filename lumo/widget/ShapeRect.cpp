#include "lumo/widget/ShapeRect.h"

#include "engine/scene/Drawing.h"

namespace lumo {

bool ShapeRect::init() {
  if (!Widget::init()) return false;
  widgetType_ = WidgetType::ShapeRect;
  drawing_ = engine::Drawing::create();
  addAtOrigin(drawing_);
  return true;
}

void ShapeRect::drawRenderer(bool) {
  if (parsing_) return;
  bgColor_.a = fillOpacity_.value_or(bgColor_.a);
  const auto [width, height] = getContentSize();
  const Vec2 corners[] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  drawing_->clear();
  drawing_->drawPolygon(corners, bgColor_, borderWidth_, borderColor_);
}

void ShapeRect::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<ShapeRect> kAttributes{
      {"borderwidth|border", &ShapeRect::setBorderWidth},
      {"bordercolor", [](ShapeRect& rect, const Attr& attr) { rect.setBorderColor(attr.text); }},
      {"bgcolor", [](ShapeRect& rect, const Attr& attr) { rect.setBgColor(attr.text); }},
      {"opacity", &ShapeRect::setOpacity},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
