#pragma once

#include "lumo/widget/BaseBox.h"

namespace lumo {

/// Widgets that flow from left to right into rows, stacked from the top ("t:tilebox").
class TileBox : public BaseBox {
 public:
  static TileBox* create() { return engine::make<TileBox>(); }
  using BaseBox::init;
  bool init() override { return initAs(LayoutType::Tile, WidgetType::TileBox); }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
};

}  // namespace lumo
