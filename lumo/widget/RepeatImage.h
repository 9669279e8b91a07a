#pragma once

#include <string>

#include "lumo/layout/LayoutUtil.h"
#include "lumo/widget/Widget.h"

namespace engine {
class SpriteBatch;
}

namespace lumo {

/// One picture drawn several times in a row or a column, such as a hero's stars ("t:repeatimage"). However many it is
/// told to draw, it draws no more than its row has room for: a count from elsewhere cannot make it build thousands.
class RepeatImage : public Widget {
 public:
  /// The most copies that a row shows unless its owner says otherwise: no row of the game's screens holds more.
  static constexpr uint16_t kMostCopies = 10;

  static RepeatImage* create(const std::string& name = {}) { return engine::make<RepeatImage>(name); }
  using Widget::init;
  virtual bool init(const std::string& name);

  /// An empty name is ignored.
  void setSource(const std::string& name);
  /// Is stored only: every copy shows the whole picture.
  void setTextureRect(const Rect& rect) { change(textureRect_, rect); }
  /// Held between 0 and the most copies.
  void setRepeatCnt(int64_t count);
  uint16_t getRepeatCnt() const { return repeatCnt_; }
  /// The most copies that the row has room for; a count above it draws that many. Below the count already set, it
  /// lowers that count too.
  void setMostCopies(uint16_t most);
  uint16_t getMostCopies() const { return mostCopies_; }
  void setDirection(ScrollDirection direction);
  ScrollDirection getDirection() const;
  /// A negative gap makes the copies overlap.
  void setGap(int gap);

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  engine::Handle<engine::SpriteBatch> batch_;  ///< holds the copies; null until there is a source
  uint16_t repeatCnt_ = 1;
  uint16_t mostCopies_ = kMostCopies;
  LayoutParam param_;
  Rect textureRect_;
};

}  // namespace lumo
