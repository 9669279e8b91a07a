#include "Classes/view/common/widget/DrawLine.h"

#include "lumo/widget/ScaleImage.h"
#include "lumo/widget/ShapeRect.h"

namespace velmora {
namespace {

constexpr Vec2 kAnchorAtStart{0, 0.5f};

DrawLine* createWithThickness(int thickness) {
  DrawLine* line = DrawLine::create();
  if (line) line->setHeight(static_cast<float>(thickness));
  return line;
}

}  // namespace

DrawLine* DrawLine::create(int thickness, Color color, Vec2, Vec2) {
  DrawLine* line = createWithThickness(thickness);
  if (line) line->setColor(color);
  return line;
}

DrawLine* DrawLine::create(int thickness, const std::string& picture, const Rect& capInsets, Vec2, Vec2) {
  DrawLine* line = createWithThickness(thickness);
  if (line) line->setSource(picture, capInsets);
  return line;
}

bool DrawLine::init() {
  if (!Widget::init()) return false;
  picture_ = lumo::ScaleImage::create();
  rectangle_ = lumo::ShapeRect::create();
  for (Widget* form : std::initializer_list<Widget*>{picture_, rectangle_}) {
    form->ignoreAnchorPointForPosition(true);
    addWidget(form);
  }
  return true;
}

void DrawLine::setColor(const Color& color) {
  rectangle_->setBgColor(color);
  change(shown_, rectangle_);
}

void DrawLine::setSource(const std::string& picture, const Rect& capInsets) {
  picture_->setSource(picture, capInsets);
  change(shown_, picture_);
}

void DrawLine::setPosition2(Vec2 start, Vec2 end) {
  start_ = start;
  angle_ = -engine::toDegrees((end - start).angle());
  setWidth(start.distance(end));
  redraw();
}

void DrawLine::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  static const lumo::AttrTable<DrawLine> kAttributes{
      {"color", &DrawLine::setColor},
      {"src|source",
       [](DrawLine& line, const Attr& attr) { line.setSource(attr.text, attr.sibling<Rect>("capinsets")); }},
      {"startpos",
       [](DrawLine& line, const Attr& attr) { line.setPosition2(attr.as<Vec2>(), attr.sibling<Vec2>("endpos")); }},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
  lumo::mentionAttributes("capinsets|endpos");
}

void DrawLine::drawRenderer(bool) {
  if (parsing_) return;
  picture_->setVisible(shown_ == picture_);
  rectangle_->setVisible(shown_ == rectangle_);
  if (shown_) shown_->setContentSize(getContentSize());

  setAnchorPoint(kAnchorAtStart);
  ignoreAnchorPointForPosition(false);
  setPosition(start_);
  setRotation(angle_);
}

}  // namespace velmora
