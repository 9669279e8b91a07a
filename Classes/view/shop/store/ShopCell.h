#pragma once

#include "Classes/view/common/Layout.h"

namespace velmora {

/// One article of the shop on show, or an empty place.
class ShopCell : public ViewCell {
 public:
  static ShopCell* create() { return engine::make<ShopCell>(); }
  bool init() override;

  /// Shows the article at that place of the selected shop.
  void updateCell(unsigned index);

  void onFocus() override { setScale(0.95f); }
  void onBlur() override { setScale(1.0f); }

 private:
  void showArenaLimits(int kind, int64_t left);
};

}  // namespace velmora
