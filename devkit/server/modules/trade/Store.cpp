/*
 * Runs the shops whose shelves are stocked at random for each player. The stock is saved with the
 * player and carries the time at which it falls due. Showing a shop restocks it when it is new or
 * due, a paid refresh restocks it at once, and buying works only on stock that is still current.
 * Handlers check that the shop is open before they touch its stock.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/ShopRules.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace item = msg::item;
using Shelf = saved::Shop::Shelf;

/// A StoreRefresh row's id is this times its shop, plus its shelf.
constexpr int kShelvesPerShop = 100;

bool isOpen(const StoreTotalCfg& shop, const Player& player) {
  return std::cmp_greater_equal(player.level(), shop.getStart_level()) &&
         std::cmp_greater_equal(player.vipLevel(), shop.getVip_level());
}

// An unknown shop and one the player may not enter yet get the same refusal, which each caller
// supplies.
const StoreTotalCfg& openShop(Call& call, uint32_t shopId, uint32_t refusal) {
  const StoreTotalCfg& row = need(cfgRow<StoreTotalCfg>(shopId), refusal);
  require(isOpen(row, call.player()), refusal);
  return row;
}

// Adds an empty stock when the shop has none saved, so openShop goes first to keep unknown shop
// ids out of the player's data.
saved::Shop& stockOf(Call& call, uint32_t shopId) {
  return (*call.player().data.mutable_trade()->mutable_shops())[shopId];
}

// A stock just added has no restock time and is not current. A time of 0 means the stock never
// falls due.
bool isCurrent(const saved::Shop& stock) {
  return stock.has_restock_time() && (stock.restock_time() == 0 || now() < stock.restock_time());
}

std::vector<int> numbersOf(const std::vector<std::string>& texts) {
  std::vector<int> numbers;
  numbers.reserve(texts.size());
  for (const std::string& text : texts) numbers.push_back(CfgUtil::readInt(text));
  return numbers;
}

/// One article of the shelf's libraries by weight, but none that is on sale already; null when there is no other.
const StoreCfg* dealArticle(World& world, const StoreRefreshCfg& shelf, const saved::Shop& stock) {
  const std::vector<int> libraries = numbersOf(shelf.getLib_id());
  const StoreCfg* chosen = nullptr;
  int totalWeight = 0;
  for (const StoreCfg* article : cfgRows<StoreCfg>()) {
    const bool onSale = rules::findBy(stock.shelves(), static_cast<uint32_t>(article->getId()), &Shelf::article);
    if (onSale || !rules::contains(libraries, article->getLib_id())) continue;
    totalWeight += article->getWeight();
    // Picks by weight in a single pass: each candidate replaces the earlier choice with a chance
    // of its weight over the total so far. For weights 10 and 30, the first is taken at once and
    // the second replaces it in 30 of 40 cases, leaving chances of 1/4 and 3/4.
    if (world.random(1, totalWeight) <= article->getWeight()) chosen = article;
  }
  return chosen;
}

void restock(Call& call, uint32_t shopId) {
  saved::Shop& stock = stockOf(call, shopId);
  // The old shelves go first, since dealArticle skips whatever is on the stock. Articles of the
  // previous stock can thus return, but none appears twice in the new one.
  stock.clear_shelves();
  stock.set_restock_time(rules::nextShopRefresh(shopId, now()));
  for (const StoreRefreshCfg* row : cfgRows<StoreRefreshCfg>()) {
    // Integer division recovers the shop: row 302 belongs to shop 3.
    if (std::cmp_not_equal(row->getId() / kShelvesPerShop, shopId)) continue;
    if (!rules::inRange(numbersOf(row->getLevel()), call.player().level())) continue;
    // A shelf that finds no article is left out, so a stock may have fewer shelves than the shop
    // has rows.
    if (const StoreCfg* article = dealArticle(call.world, *row, stock)) {
      Shelf& shelf = *stock.add_shelves();
      shelf.set_index(row->getIndex());
      shelf.set_article(article->getId());
    }
  }
}

void describe(const Shelf& shelf, item::Article& article) {
  article.set_id(shelf.article());
  article.set_state(shelf.sold());
  article.set_index(shelf.index());
}

// The shared answer for showing and refreshing, whose reply types have the same fields. The price
// is that of the next refresh, worked out from today's count.
template <class Reply>
void sendStock(Call& call, uint32_t shopId) {
  Reply reply;
  reply.set_shopid(shopId);
  reply.set_times(call.player().today(msg::eDoneType_RefreshShop, shopId));
  reply.set_price(rules::shopRefreshPrice(shopId, reply.times()));
  ListRoom room(reply);
  for (const Shelf& shelf : stockOf(call, shopId).shelves()) {
    item::Article article;
    describe(shelf, article);
    // An article is added only if the room takes it, and the loop ends once the room is full, so
    // the reply can hold fewer articles than the stock.
    if (room.take(article)) *reply.add_articles() = article;
    if (room.full()) break;
  }
  call.send(reply);
}

void listShops(Call& call) {
  item::MessageAllShopList reply;
  for (const StoreTotalCfg* shop : cfgRows<StoreTotalCfg>()) {
    if (!isOpen(*shop, call.player())) continue;
    item::ShopInfo& entry = *reply.add_shoplist();
    entry.set_id(shop->getId());
    // The opening time sent is the creation time of the player's data, the same for every shop.
    entry.set_opentime(call.player().data.created());
  }
  call.send(reply);
}

void showShop(Call& call, const item::MessageGetShopInfoRequest& request) {
  openShop(call, request.shopid(), item::eErrorcodeItem_ShopInfoNotOpen);
  if (!isCurrent(stockOf(call, request.shopid()))) restock(call, request.shopid());
  sendStock<item::MessageGetShopInfoResponse>(call, request.shopid());
}

void refreshShop(Call& call, const item::MessageRefreshShopRequest& request) {
  const uint32_t shopId = request.shopid();
  const StoreTotalCfg& shop = openShop(call, shopId, item::eErrorcodeItem_ShopRefreshNotOpen);
  // Priced from the count before this refresh, which is how sendStock worked out the price it last
  // showed. Counting comes after the payment, so a refused refresh does not raise the next price.
  const int price = rules::shopRefreshPrice(shopId, call.player().today(msg::eDoneType_RefreshShop, shopId));
  spendAndGrant(call, {.spend = {amountOf(static_cast<Property>(shop.getCoin()), price)},
                       .shortage = item::eErrorcodeItem_ShopRefreshCoinNotEnough});
  call.player().countToday(msg::eDoneType_RefreshShop, shopId);
  restock(call, shopId);
  sendStock<item::MessageRefreshShopResponse>(call, shopId);
}

void buyArticle(Call& call, const item::MessageBuyArticleRequest& request) {
  openShop(call, request.shopid(), item::eErrorcodeItem_ShopBuyNotOpen);
  saved::Shop& stock = stockOf(call, request.shopid());
  // The request names a shelf by its index, not an article. The reference points into the saved
  // stock, so marking it sold below is kept with the player.
  Shelf& shelf = need(rules::findBy(*stock.mutable_shelves(), request.index(), &Shelf::index),
                      item::eErrorcodeItem_ShopBuyNotSell);
  // Stock that is due is refused rather than renewed, or the player would pay for an article never seen.
  require(isCurrent(stock) && !shelf.sold(), item::eErrorcodeItem_ShopBuyNotSell);
  const StoreCfg& article = need(cfgRow<StoreCfg>(shelf.article()), item::eErrorcodeItem_ShopBuyConfigError);
  spendAndGrant(call, {.spend = {amountOf(static_cast<Property>(article.getCoin()), article.getPrice())},
                       .shortage = item::eErrorcodeItem_ShopBuyCoinNotEnough,
                       .grant = {itemOf(article.getItem_id(), article.getNum())}});
  // Set only once the deal has gone through. The shelf stays in the stock as sold until the next
  // restock, so it cannot be bought twice.
  shelf.set_sold(true);
  countForQuests(call.player(), QuestGoal::ShopPurchases);

  item::MessageBuyArticleResponse reply;
  reply.set_shopid(request.shopid());
  describe(shelf, *reply.mutable_article());
  call.send(reply);
}

}  // namespace

void addStoreRoutes(Routes& routes) {
  routes.add(eMessageItem_GetShopList_C, listShops);
  routes.add(eMessageItem_GetShopInfo_C, showShop);
  routes.add(eMessageItem_RefreshShop_C, refreshShop);
  routes.add(eMessageItem_BuyArticle_C, buyArticle);
}

VELMORA_SERVER_ROUTES(addStoreRoutes);

}  // namespace server
