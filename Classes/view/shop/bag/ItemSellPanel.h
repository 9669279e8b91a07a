#pragma once

#include <cstdint>

#include "Classes/view/common/RightClosePanel.h"

namespace velmora {

/// Sells part of a stack: a count between one and all that the player has, at the item's price.
class ItemSellPanel : public RightClosePanel {
 public:
  /// Sells from the stack with that entity id: `views.open<ItemSellPanel>(entityId)`. By type, the entity id in
  /// decimal.
  static ItemSellPanel* create(uint64_t entityId) { return engine::make<ItemSellPanel>(entityId); }
  using RightClosePanel::init;
  bool init(uint64_t entityId);

  void updateInfo();

 private:
  void setCount(uint32_t count);
  void sell();

  uint64_t entityId_ = 0;  ///< not the item: a full bag update replaces it
  uint32_t count_ = 1;
  uint32_t maximum_ = 1;
  uint32_t price_ = 0;
};

}  // namespace velmora
