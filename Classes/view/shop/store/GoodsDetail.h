#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The popup that buys the article selected in the shop model: what it is, how many the player has, and its price.
class GoodsDetail : public ViewPanel {
 public:
  static GoodsDetail* create() { return engine::make<GoodsDetail>(); }
  bool init() override;

  void onCrossDay() override { hide(); }

 private:
  void buy();

  int price_ = 0;
  int currency_ = 0;
};

}  // namespace velmora
