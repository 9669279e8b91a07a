#pragma once

#include "lumo/widget/BaseBox.h"

namespace lumo {

/// A column of widgets, from top to bottom ("t:vbox").
class VBox : public BaseBox {
 public:
  static VBox* create() { return engine::make<VBox>(); }
  using BaseBox::init;
  bool init() override { return initAs(LayoutType::Vertical, WidgetType::VBox); }
};

}  // namespace lumo
