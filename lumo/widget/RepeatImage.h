#pragma once

#include <string>

#include "lumo/layout/LayoutUtil.h"
#include "lumo/widget/Widget.h"

namespace engine {
class SpriteBatch;
}

namespace lumo {

/// One picture drawn several times in a row or a column, such as a hero's stars ("t:repeatimage").
class RepeatImage : public Widget {
 public:
  static RepeatImage* create(const std::string& name = {}) { return engine::make<RepeatImage>(name); }
  using Widget::init;
  virtual bool init(const std::string& name);

  /// An empty name is ignored.
  void setSource(const std::string& name);
  /// Is stored only: every copy shows the whole picture.
  void setTextureRect(const Rect& rect) { change(textureRect_, rect); }
  void setRepeatCnt(uint16_t count) { change(repeatCnt_, count); }
  uint16_t getRepeatCnt() const { return repeatCnt_; }
  void setDirection(ScrollDirection direction);
  ScrollDirection getDirection() const;
  /// A negative gap makes the copies overlap.
  void setGap(int gap);

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  engine::Handle<engine::SpriteBatch> batch_;  ///< holds the copies; null until there is a source
  uint16_t repeatCnt_ = 1;
  LayoutParam param_;
  Rect textureRect_;
};

}  // namespace lumo
