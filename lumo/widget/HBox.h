#pragma once

#include "lumo/widget/BaseBox.h"

namespace lumo {

/// A row of widgets, from left to right ("t:hbox").
class HBox : public BaseBox {
 public:
  static HBox* create() { return engine::make<HBox>(); }
  using BaseBox::init;
  bool init() override { return initAs(LayoutType::Horizontal, WidgetType::HBox); }
};

}  // namespace lumo
