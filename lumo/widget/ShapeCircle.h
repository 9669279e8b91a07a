#pragma once

#include <string>

#include "lumo/widget/Widget.h"

namespace engine {
class Drawing;
}

namespace lumo {

/// The filled ellipse inscribed in the widget's box ("t:shapecircle").
class ShapeCircle : public Widget {
 public:
  static ShapeCircle* create() { return engine::make<ShapeCircle>(); }
  bool init() override;

  void setBgColor(Color color) { change(bgColor_, color); }
  void setBgColor(const std::string& color) { setBgColor(ParamUtil::readColor4B(color)); }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  engine::Handle<engine::Drawing> drawing_;
  Color bgColor_ = Color::kBlack;
};

}  // namespace lumo
