#pragma once

#include <cstdint>

#include "Classes/model/vo/shop/ShopVO.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The popup that buys an article of a shop, which the shop also selects in its model: what it is, how many the player
/// has, and its price.
class GoodsDetail : public ViewPanel {
 public:
  /// The article's row and its place on the shop's shelves.
  static GoodsDetail* create(ShopType shop, int articleId, uint32_t shelf) {
    return engine::makeWith<GoodsDetail>(&GoodsDetail::open, shop, articleId, shelf);
  }
  bool open(ShopType shop, int articleId, uint32_t shelf);

  void onCrossDay() override { hide(); }

 private:
  void buy();

  ShopType shop_ = ShopType::General;
  int articleId_ = 0;
  uint32_t shelf_ = 0;
  int price_ = 0;
  int currency_ = 0;
};

}  // namespace velmora
