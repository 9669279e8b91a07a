#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/item/BaseItemVO.h"
#include "Classes/model/vo/shop/GoodsVO.h"
#include "Classes/model/vo/shop/ShopVO.h"
#include "engine/base/Containers.h"

namespace msg::arena {
class MessageArenaArticleInfoResponse;
class MessageBuyArticleResponse;
}  // namespace msg::arena

namespace msg::item {
class MessageAllShopList;
class MessageBuyArticleResponse;
class MessageGetShopInfoResponse;
class MessageOpenShopNotify;
class MessageRefreshShopResponse;
}  // namespace msg::item

namespace velmora {

/// The shops with their goods, the one that the screen shows, and the bag items offered for quick sale.
class ShopInfo : public FeatureModel<ShopInfo> {
 public:
  bool init();

  void sync(const msg::item::MessageGetShopInfoResponse& reply);
  void sync(const msg::item::MessageRefreshShopResponse& reply);
  void sync(const msg::item::MessageBuyArticleResponse& reply);
  void sync(const msg::item::MessageAllShopList& reply);
  void sync(const msg::item::MessageOpenShopNotify& notice);
  void sync(const msg::arena::MessageArenaArticleInfoResponse& reply);
  void sync(const msg::arena::MessageBuyArticleResponse& reply);

  /// Selects the shop and rebuilds the quick-sale list.
  bool doOpenShop(ShopType type);
  void doSltGoods(int numberId, int index);
  /// Whether the article may be bought now. Only the arena shop refuses, with the reason in the common tips.
  bool doBuyGoods(uint32_t articleId);

  ShopVO* getShopVO(ShopType type) const { return shops_.at(type); }
  ShopVO* getShopVO() const { return getShopVO(shopType_); }
  bool isValid(ShopType type) const { return shops_.contains(type); }
  bool isValid() const { return isValid(shopType_); }
  /// The server time just after the selected shop's next automatic refresh; 0 when it has none.
  int64_t getFlushTimePoint() const;

  void checkQuickSell();
  bool isNeedQuickSell() const { return !quickSellList_.empty(); }
  int getQuickSellTotalPrice() const;

  const engine::Vector<BaseItemVO>& getQuickSellList() const { return quickSellList_; }
  int getSltGoodsNumID() const { return sltGoodsNumId_; }
  int getSltGoodsIdx() const { return sltGoodsIdx_; }
  ShopType getShopType() const { return shopType_; }
  /// A copy of the article last bought.
  const GoodsVO* getBoughtGoodsVO() const { return boughtGoods_.get(); }
  const std::string& getCommonTips() const { return commonTips_; }

 private:
  ShopVO& shopOf(ShopType type);
  template <class Reply>
  void restock(const Reply& reply);
  /// Pads the goods with placeholders to at least six cells, and to an even count.
  static void addGoods(ShopVO& shop);

  engine::Map<ShopType, ShopVO> shops_;
  engine::Handle<GoodsVO> boughtGoods_ = engine::makeHandle<GoodsVO>();
  engine::Vector<BaseItemVO> quickSellList_;
  int sltGoodsNumId_ = 0;
  int sltGoodsIdx_ = 0;
  ShopType shopType_ = ShopType::None;
  std::string commonTips_;
};

inline ShopInfo& shops() { return *DataMgr::getInstance()->getShopInfo(); }

}  // namespace velmora
