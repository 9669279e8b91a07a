/*
 * Mirrors the server's shops on the client and decides whether the selected one will sell an
 * article. Ordinary shops get their goods from the server, while the arena shop builds its own
 * from the config table and the purchase counts in the reply. Both kinds are padded with
 * placeholder cells, and a purchase updates its cell and then copies it into boughtGoods_.
 * doOpenShop sets shopType_, on which the purchase check, the refresh time and the quick-sale list
 * depend.
 */
#include "Classes/model/dataInfo/shop/ShopInfo.h"

#include <map>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/ShopRules.h"
#include "Classes/model/vo/VOLists.h"
#include "arena.pb.h"
#include "item.pb.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr size_t kMinCells = 6;
/// The screen asks for the new goods this long after the refresh, when the server is sure to have them.
constexpr int kRefreshMargin = 3;

void takeArticle(GoodsVO& goods, const msg::item::Article& article) {
  goods.setId(article.id());
  goods.setState(article.state());
  goods.setIndex(article.index());
}

std::string arenaRefusal(const char* key) { return Lang::get("view", "arena", "msg", key); }

}  // namespace

bool ShopInfo::init() {
  shopType_ = ShopType::None;
  return true;
}

ShopVO& ShopInfo::shopOf(ShopType type) { return obtain(shops_, type); }

// Serves two unrelated message types with the same fields. The goods are replaced as a whole, but
// an open time set earlier stays, since the shop entry is reused.
template <class Reply>
void ShopInfo::restock(const Reply& reply) {
  ShopVO& shop = shopOf(static_cast<ShopType>(reply.shopid()));
  shop.setShopId(reply.shopid());
  shop.setTimes(reply.times());
  shop.setPrice(reply.price());
  shop.getGoodsList().clear();
  for (const auto& article : reply.articles()) takeArticle(appendNew(shop.getGoodsList()), article);
  addGoods(shop);
}

// Three goods are padded to 6 cells and seven to 8. A list that already fits is left as it is, so
// a repeated call adds nothing.
void ShopInfo::addGoods(ShopVO& shop) {
  auto& goods = shop.getGoodsList();
  while (goods.size() < kMinCells || goods.size() % 2 != 0) appendNew(goods);
}

void ShopInfo::sync(const msg::item::MessageGetShopInfoResponse& reply) { restock(reply); }

void ShopInfo::sync(const msg::item::MessageRefreshShopResponse& reply) { restock(reply); }

void ShopInfo::sync(const msg::item::MessageBuyArticleResponse& reply) {
  const ShopVO* shop = getShopVO(static_cast<ShopType>(reply.shopid()));
  // The cell is found by its index, not by the article id. A reply for an unknown shop or cell
  // changes nothing.
  GoodsVO* goods = shop ? findIn(shop->getGoodsList(), reply.article().index(), &GoodsVO::getIndex) : nullptr;
  if (!goods) return;
  takeArticle(*goods, reply.article());
  *boughtGoods_ = *goods;
}

void ShopInfo::sync(const msg::item::MessageAllShopList& reply) {
  // This drops the goods too, so they have to be requested again after a shop list.
  shops_.clear();
  for (const auto& shop : reply.shoplist()) shopOf(static_cast<ShopType>(shop.id())).setOpenTime(shop.opentime());
}

void ShopInfo::sync(const msg::item::MessageOpenShopNotify& notice) {
  shopOf(static_cast<ShopType>(notice.shop().id())).setOpenTime(notice.shop().opentime());
}

void ShopInfo::sync(const msg::arena::MessageArenaArticleInfoResponse& reply) {
  std::map<uint32_t, uint32_t> boughtTimes;
  for (const auto& record : reply.times()) boughtTimes.emplace(record.id(), record.times());

  ShopVO& shop = shopOf(ShopType::Arena);
  shop.getGoodsList().clear();
  for (const StoreArenastoreCfg* article : cfgRows<StoreArenastoreCfg>()) {
    const uint32_t* bought = rules::entryAt(boughtTimes, article->getId());
    // Articles off the shelves or sold out get no cell. One without a purchase record counts as
    // bought 0 times.
    if (article->getShelves() == 0 || (bought && rules::purchaseLimitOf(*article).isSoldOut(*bought))) continue;
    GoodsVO& goods = appendNew(shop.getGoodsList());
    goods.setId(article->getId());
    goods.setTimes(bought ? *bought : 0);
  }
  addGoods(shop);
}

void ShopInfo::sync(const msg::arena::MessageBuyArticleResponse& reply) {
  ShopVO* shop = getShopVO(ShopType::Arena);
  GoodsVO* goods = shop ? shop->getGoodsVO(reply.articleid()) : nullptr;
  if (!goods) return;
  goods->setTimes(reply.times());
  *boughtGoods_ = *goods;

  const auto* article = cfgRow<StoreArenastoreCfg>(reply.articleid());
  if (!article || !rules::purchaseLimitOf(*article).isSoldOut(reply.times())) return;
  // The old placeholders go together with the sold-out cell, so that the new ones end up behind
  // the goods. Five goods and one placeholder become four goods and two placeholders. The copy in
  // boughtGoods_ has to be taken before this.
  std::erase_if(shop->getGoodsList(), [goods](const GoodsVO* cell) { return cell == goods || cell->isNoneGoods(); });
  addGoods(*shop);
}

bool ShopInfo::doOpenShop(ShopType type) {
  shopType_ = type;
  // Must follow the assignment of shopType_, which decides whether this shop offers a quick sale.
  checkQuickSell();
  return true;
}

void ShopInfo::doSltGoods(int numberId, int index) {
  sltGoodsNumId_ = numberId;
  sltGoodsIdx_ = index;
}

bool ShopInfo::doBuyGoods(uint32_t articleId) {
  if (shopType_ != ShopType::Arena) return true;
  const auto* article = cfgRow<StoreArenastoreCfg>(articleId);
  if (!article) return false;

  const GoodsVO* goods = isValid() ? getShopVO()->getGoodsVO(articleId) : nullptr;
  const rules::PurchaseLimit limit = rules::purchaseLimitOf(*article);
  // The first failed check sets the tip: phase, then daily limit, then honor. An article of group
  // 3 is refused to a player in group 4, but not to one in group 3 or 2.
  if (std::cmp_less(article->getGroups(), arena().convertRank2GroupRank().groupId)) {
    commonTips_ =
        formatText(arenaRefusal("phase"), Lang::get("view", "arena", "phase", std::to_string(article->getGroups())));
  } else if (limit.kind == rules::PurchaseLimit::Kind::Daily && limit.isUsedUp(goods ? goods->getTimes() : 0)) {
    commonTips_ = arenaRefusal("day");
  } else if (std::cmp_less(player().getHonor(), article->getPrice())) {
    commonTips_ = arenaRefusal("honor");
  } else {
    return true;
  }
  return false;
}

int64_t ShopInfo::getFlushTimePoint() const {
  const int64_t refresh =
      rules::nextShopRefresh(static_cast<uint32_t>(shopType_), static_cast<int64_t>(lumo::TimeUtil::getTimestamp()));
  // The margin is left off a 0, which callers read as no refresh at all.
  return refresh == 0 ? 0 : refresh + kRefreshMargin;
}

// The list reflects the bag at the time of the call, so it has to be rebuilt when the bag changes.
// Items come in the order of the option's ids, with each matching stack listed separately.
void ShopInfo::checkQuickSell() {
  quickSellList_.clear();
  if (!rules::contains(rules::optionList("quicksellstore"), static_cast<int>(shopType_))) return;
  for (const uint32_t cid : rules::optionList("quicksellitem")) {
    const auto stacks = bag().selectItems([cid](const BaseItemVO& item) { return item.getCid() == cid; });
    quickSellList_.insert(quickSellList_.end(), stacks.begin(), stacks.end());
  }
}

int ShopInfo::getQuickSellTotalPrice() const {
  uint32_t total = 0;
  for (const BaseItemVO* item : quickSellList_) {
    // A stack of 20 at price 5 adds 100. An item without a config row adds nothing.
    if (const ItemCfg* row = item->getCfg()) total += row->getPrice() * item->getCount();
  }
  return static_cast<int>(total);
}

}  // namespace velmora
