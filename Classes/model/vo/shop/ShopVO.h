/*
 * Ties a shop's id, refresh count, price and opening time to its list of goods. Goods are edited
 * through the mutable list, and getGoodsVO searches that same list.
 */
#pragma once

#include <cstdint>

#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/shop/GoodsVO.h"
#include "engine/base/Containers.h"

namespace velmora {

/// A row of the shop table.
enum class ShopType : uint32_t { General = 2, Arena = 3, Gacha = 4, DiceBoard = 9, None = 10 };

/// One shop with its goods.
class ShopVO : public engine::Object {
 public:
  // Searches by article id, not by the slot index used for buying. Placeholders share one id, so
  // that id can't single out a cell.
  GoodsVO* getGoodsVO(uint32_t id) const { return findIn(goodsList_, id, &GoodsVO::getId); }

  uint32_t getShopId() const { return shopId_; }
  void setShopId(uint32_t shopId) { shopId_ = shopId; }
  /// Refreshes made.
  uint32_t getTimes() const { return times_; }
  void setTimes(uint32_t times) { times_ = times; }
  /// The price of the next refresh.
  uint32_t getPrice() const { return price_; }
  void setPrice(uint32_t price) { price_ = price; }
  uint64_t getOpenTime() const { return openTime_; }
  void setOpenTime(uint64_t openTime) { openTime_ = openTime; }
  const engine::Vector<GoodsVO>& getGoodsList() const { return goodsList_; }
  // Changes made through this reference alter the shop directly.
  engine::Vector<GoodsVO>& getGoodsList() { return goodsList_; }

 private:
  uint32_t shopId_ = 0;
  uint32_t times_ = 0;
  uint32_t price_ = 0;
  uint64_t openTime_ = 0;
  engine::Vector<GoodsVO> goodsList_;
};

}  // namespace velmora
