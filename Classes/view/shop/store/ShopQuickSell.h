#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// Offers to sell, at once, the bag's items of the kinds that the shop buys up.
class ShopQuickSell : public ViewPanel {
 public:
  static ShopQuickSell* create() { return engine::make<ShopQuickSell>(); }
  bool init() override;

  /// The whole list, as the shop model holds it.
  void sendRequestSell();
};

}  // namespace velmora
