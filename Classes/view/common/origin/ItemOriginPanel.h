#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The popup that says where an item can be obtained.
class ItemOriginPanel : public ViewPanel {
 public:
  /// The argument is the item's id; null for one that the table lacks.
  static ItemOriginPanel* create(const Value& itemId) { return engine::make<ItemOriginPanel>(itemId); }
  using ViewPanel::init;
  bool init(const Value& itemId);
};

}  // namespace velmora
