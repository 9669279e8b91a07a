/*
 * Lists and sells the arena store's articles, each held to a purchase limit. A purchase passes its
 * checks, then spends and grants in one deal, and only then is counted. Two counters are kept per
 * article, one for today and one without a day, and the kind of limit decides which of them the
 * check, the list and the reply read.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/ShopRules.h"
#include "arena.pb.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/modules/Modules.h"

namespace server {
namespace {

using namespace velmora;
namespace arena = msg::arena;

/// The purchases that count against the article's limit.
uint32_t purchasesOf(const Player& player, const StoreArenastoreCfg& article) {
  if (rules::purchaseLimitOf(article).kind == rules::PurchaseLimit::Kind::Daily) {
    return player.today(msg::eDoneType_BuyArenaArticleTimes, article.getId());
  }
  // Any limit that is not daily reads the saved map, where an article never bought has no entry
  // and counts as 0.
  const auto& purchases = player.data.trade().arena_purchases();
  return purchases.contains(article.getId()) ? purchases.at(article.getId()) : 0;
}

void listArenaPurchases(Call& call) {
  arena::MessageArenaArticleInfoResponse reply;
  for (const StoreArenastoreCfg* article : cfgRows<StoreArenastoreCfg>()) {
    const uint32_t bought = purchasesOf(call.player(), *article);
    if (bought == 0) continue;
    auto& record = *reply.add_times();
    record.set_id(article->getId());
    record.set_times(bought);
  }
  call.send(reply);
}

/// No article is barred by its arena group, as the arena keeps no ladder.
void buyArenaArticle(Call& call, const arena::MessageBuyArticleRequest& request) {
  Player& player = call.player();
  const auto& article = need(cfgRow<StoreArenastoreCfg>(request.articleid()), arena::eErrorcodeArena_InvalideArticleID);
  require(article.getShelves() != 0, arena::eErrorcodeArena_InvalideArticleID);
  require(!rules::purchaseLimitOf(article).isUsedUp(purchasesOf(player, article)),
          arena::eErrorcodeArena_TimesNotEnough);
  spendAndGrant(call, {.spend = {amountOf(static_cast<Property>(article.getCoin()), article.getPrice())},
                       .shortage = arena::eErrorcodeArena_CoinNotEnough,
                       .grant = {itemOf(article.getItem_id(), article.getNum())}});
  // Both counters go up whatever the kind of limit, since purchasesOf picks one when it reads. The
  // reply needs this done first: with 2 bought before, it reports 3.
  player.countToday(msg::eDoneType_BuyArenaArticleTimes, article.getId());
  ++(*player.data.mutable_trade()->mutable_arena_purchases())[article.getId()];

  arena::MessageBuyArticleResponse reply;
  reply.set_articleid(article.getId());
  reply.set_times(purchasesOf(player, article));
  call.send(reply);
}

}  // namespace

void addArenaStoreRoutes(Routes& routes) {
  routes.add(eMessageArena_ArenaArticleInfo_C, listArenaPurchases);
  routes.add(eMessageArena_BuyArticle_C, buyArenaArticle);
}

VELMORA_SERVER_ROUTES(addArenaStoreRoutes);

}  // namespace server
