#pragma once

#include "lumo/widget/GridView.h"

namespace velmora {

/// A grid whose clip is widened or shifted, so that cells can show beyond its edges ("gridviewex").
class GridViewEx : public lumo::GridView {
 public:
  static GridViewEx* create() { return engine::make<GridViewEx>(); }

  /// A positive side extends the clip to the right or upwards; a negative one moves it to the left or downwards.
  void changeSize(engine::Size size) { change(changeSize_, size); }

  engine::Rect getViewRect() const override;
  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;

 private:
  engine::Size changeSize_;
};

}  // namespace velmora
