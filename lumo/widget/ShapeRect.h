#pragma once

#include <optional>
#include <string>

#include "lumo/widget/Widget.h"

namespace engine {
class Drawing;
}

namespace lumo {

/// A filled rectangle of the widget's size, with an optional border ("t:shaperect").
class ShapeRect : public Widget {
 public:
  static ShapeRect* create() { return engine::make<ShapeRect>(); }
  bool init() override;

  void setBgColor(Color color) { change(bgColor_, color); }
  void setBgColor(const std::string& color) { setBgColor(ParamUtil::readColor4B(color)); }
  Color getBgColor() const { return bgColor_; }
  void setBorderColor(Color color) { change(borderColor_, color); }
  void setBorderColor(const std::string& color) { setBorderColor(ParamUtil::readColor4B(color)); }
  void setBorderWidth(float width) { change(borderWidth_, width); }
  /// Replaces the alpha of this and every later fill colour; the node's own opacity stays.
  void setOpacity(uint8_t opacity) override { change(fillOpacity_, opacity); }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  engine::Handle<engine::Drawing> drawing_;
  Color bgColor_ = Color::kBlack;
  Color borderColor_ = Color::kWhite;
  float borderWidth_ = 0;
  std::optional<uint8_t> fillOpacity_;
};

}  // namespace lumo
