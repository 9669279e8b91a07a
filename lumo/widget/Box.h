#pragma once

#include "lumo/widget/BaseBox.h"

namespace lumo {

/// A container whose children are placed by their own position requests ("t:box").
class Box : public BaseBox {
 public:
  static Box* create() { return engine::make<Box>(); }
  using BaseBox::init;
  bool init() override { return initAs(LayoutType::Absolute, WidgetType::Box); }
};

}  // namespace lumo
