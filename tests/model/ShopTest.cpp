/*
 * Checks the shops, the hero draws and the coin exchange by passing them server replies and
 * reading back lists, prices and refusals. A reply fills a shop's list, opening a shop decides
 * which one the purchase checks, the refresh time and the quick sale refer to, and a purchase
 * reply then updates the list and the article last bought. The day change clears daily counts
 * without dropping the rest. Tables and options are written first, since the expected prices and
 * limits come from them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "Classes/base/Lang.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/shop/CoinExchangeInfo.h"
#include "Classes/model/dataInfo/shop/GachaInfo.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/model/vo/shop/ExchangeVO.h"
#include "Classes/model/vo/shop/GoodsVO.h"
#include "Classes/model/vo/shop/ShopVO.h"
#include "arena.pb.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "role.pb.h"
#include "tests/model/ModelTest.h"

namespace velmora::shop_tests {

using ShopTest = test::ModelTest;
using test::each;
using test::message;
using testing::ElementsAre;

// The id of the filler cells that pad a goods list.
constexpr uint32_t kNone = GoodsVO::kPlaceholderId;

// Keeps the order of the grid and includes the filler cells, so comparisons cover position and
// padding as well.
std::vector<uint32_t> goodsOf(ShopType type) { return each(shops().getShopVO(type)->getGoodsList(), &GoodsVO::getId); }

TEST_F(ShopTest, GoodsArePaddedToAnEvenGrid) {
  // The grid has at least 6 cells and then grows to the next even number: 7 articles take 8 cells.
  // The same shop is synced again each time, so the sizes also show that a new reply replaces the
  // old goods.
  for (const auto& [articles, cells] : {std::pair(0, 6U), {4, 6}, {7, 8}, {8, 8}}) {
    auto reply = message<msg::item::MessageGetShopInfoResponse>("shopid: 2");
    for (int index = 0; index < articles; ++index) reply.add_articles()->set_index(index);
    shops().sync(reply);
    EXPECT_EQ(goodsOf(ShopType::General).size(), cells) << articles;
  }
  // The article is put at its index, here the fourth cell. The reply for shop 4 after it changes
  // neither this cell nor the article last bought.
  shops().sync(message<msg::item::MessageBuyArticleResponse>("shopid: 2 article { id: 44 index: 3 state: 1 }"));
  shops().sync(message<msg::item::MessageBuyArticleResponse>("shopid: 4 article { id: 55 index: 3 }"));
  EXPECT_EQ(shops().getShopVO(ShopType::General)->getGoodsList()[3]->getState(), 1U);
  EXPECT_EQ(shops().getBoughtGoodsVO()->getId(), 44U);
}

TEST_F(ShopTest, TheNextRefreshIsTheFirstTimeStillAhead) {
  table("StoreTotal", {"id=2 time=[12:00:00,21:00:00]"});
  // With no shop open there is no refresh to wait for, and the time is 0.
  EXPECT_EQ(shops().getFlushTimePoint(), 0);
  shops().doOpenShop(ShopType::General);
  // The first listed time has passed, so the second is next. The result lies 3 seconds after the
  // time in the table.
  EXPECT_EQ(shops().getFlushTimePoint(), TimeUtilGetTimeStamp("2026-06-10 21:00:03"));
  setTime("2026-06-10 22:00:00");
  // Once the last time of the day is over, the first one of the next day follows.
  EXPECT_EQ(shops().getFlushTimePoint(), TimeUtilGetTimeStamp("2026-06-11 12:00:03"));
}

TEST_F(ShopTest, OnlyAnArticleBoughtOutLeavesTheArenaShop) {
  // The first number of purchase_times is a kind, the second a limit. Kind 2 removes an article
  // once the limit is reached: article 1 is gone after one purchase, article 5 stays until its
  // second. Article 2 has reached its limit too but is of kind 1, and article 3 has no limit.
  // Article 4 is not on the shelves.
  table("StoreArenastore",
        {"id=1 shelves=1 purchase_times=[2,1]", "id=2 shelves=1 purchase_times=[1,1]",
         "id=3 shelves=1 purchase_times=[0,0]", "id=4 shelves=0", "id=5 shelves=1 purchase_times=[2,2]"});
  shops().sync(message<msg::arena::MessageArenaArticleInfoResponse>(
      "times { id: 1 times: 1 } times { id: 2 times: 1 } times { id: 3 times: 8 } times { id: 5 times: 1 }"));
  EXPECT_THAT(goodsOf(ShopType::Arena), ElementsAre(2, 3, 5, kNone, kNone, kNone));
  shops().sync(message<msg::arena::MessageBuyArticleResponse>("articleid: 5 times: 2"));
  EXPECT_THAT(goodsOf(ShopType::Arena), ElementsAre(2, 3, kNone, kNone, kNone, kNone));
  // The article is no longer in the list but can still be read as the last one bought, so it has
  // to be kept apart from the list.
  EXPECT_EQ(shops().getBoughtGoodsVO()->getId(), 5U);
}

TEST_F(ShopTest, TheArenaShopChecksGroupLimitAndHonour) {
  table("Arena", {"groups_id=1 volume=10", "groups_id=2 volume=0"});
  table("StoreArenastore", {"id=1 shelves=1 groups=1", "id=2 shelves=1 groups=2 purchase_times=[1,1]",
                            "id=3 shelves=1 groups=2 price=30"});
  shops().sync(message<msg::arena::MessageArenaArticleInfoResponse>("times { id: 2 times: 1 }"));
  // Gives the tip of a refused purchase. An empty text can mean a purchase let through as well as
  // a refusal without a tip, so for the unknown article 99 the result itself is checked.
  const auto refusal = [](uint32_t id) { return shops().doBuyGoods(id) ? "" : shops().getCommonTips(); };
  EXPECT_EQ(refusal(1), "");

  // From here the arena checks apply. Before it, the same article 1 brought no tip.
  shops().doOpenShop(ShopType::Arena);
  // Article 1 is for group 1, and the player is not in it. Article 2 has been bought once, which
  // is its limit, and article 3 costs 30 honour.
  EXPECT_THAT(refusal(1), testing::HasSubstr(Lang::get("view", "arena", "phase", "1")));
  EXPECT_EQ(refusal(2), Lang::get("view", "arena", "msg", "day"));
  EXPECT_EQ(refusal(3), Lang::get("view", "arena", "msg", "honor"));
  // Exactly the price is enough.
  player().setHonor(30);
  EXPECT_EQ(refusal(3), "");
  EXPECT_FALSE(shops().doBuyGoods(99));
}

TEST_F(ShopTest, QuickSaleEntriesOutliveABagChange) {
  // Quick sale is offered in shop 2 alone, so opening the gacha shop asks for none even though the
  // bag holds a matching item.
  options("quicksellstore=[2] quicksellitem=[7]");
  table("Item", {"id=7 price=100"});
  bag().parseItemInfo(message<msg::item::ItemDetailInfo>("base { entityid: 1 baseid: 7 count: 3 }"));
  shops().doOpenShop(ShopType::Gacha);
  EXPECT_FALSE(shops().isNeedQuickSell());
  shops().doOpenShop(ShopType::General);
  // The bag gives up its item while the sale list still shows it. The list holds a reference of
  // its own, now the last one, without which its entry would point to freed memory. The total
  // remains 3 * 100 = 300.
  bag().processBagChangeMsg(message<msg::item::MessageBagChangeList>("deletelist: 1"));
  EXPECT_EQ(shops().getQuickSellList().front()->getReferenceCount(), 1);
  EXPECT_EQ(shops().getQuickSellTotalPrice(), 300);
}

TEST_F(ShopTest, ADrawUpdatesItsPoolAndMarksHeroesAlreadyOwned) {
  table("Gacha", {"id=1", "id=2"});
  table("Role", {"id=5 back_num=18", "id=6 back_num=30"});
  heroes().processHeroList(message<msg::hero::MessageHeroListResponse>("group { heroid: 5 }"));
  gacha().processMsg(message<msg::role::MessageRoleGachaInfoResponse>("list { id: 1 goodtimes: 4 }"));
  EXPECT_EQ(gacha().getGachaInfoByID(1)->getgoodTimes(), 4);
  // Pool 2 is in the table but not in the reply, and -1 marks its number as not known, apart from
  // a real 0.
  EXPECT_EQ(gacha().getGachaInfoByID(2)->getgoodTimes(), -1);

  // Hero 5 is owned already and turns into the 18 chips of its row. Hero 6 is new and gives 0, and
  // so does the last reward, which has the same object number but is of another type.
  const auto result = gacha().processMsg(
      message<msg::role::MessageRoleGachaResponse>("gachaid: 2 times: 1 timestamp: 77 rewards { type: 4 object: 5 } "
                                                   "rewards { type: 4 object: 6 } rewards { type: 3 object: 5 }"));
  // The order of the rewards is left open, so the numbers are compared without it.
  EXPECT_THAT(each(result->rewardList, &GachaResource::getChipNum), testing::UnorderedElementsAre(18, 0, 0));
  EXPECT_EQ(gacha().getGachaInfoByID(2)->getTimes(), 1U);
  gacha().onCrossDay();
  EXPECT_EQ(gacha().getGachaInfoByID(2)->getTimes(), 0U);
  // The day change resets the number of draws but keeps the time stamp.
  EXPECT_EQ(gacha().getGachaInfoByID(2)->getTimestamp(), 77);
}

TEST_F(ShopTest, ExchangesAddUpUntilTheNextDay) {
  table("Vip", {"level=0 buycointimes=3"});
  table("GoldenhandGolden", {"id=1 exchangetimes=[1,3] spendmoney=10", "id=2 exchangetimes=[4,9] spendmoney=20"});
  // The counts of the replies add up, 2 + 1 = 3, which uses up the limit at VIP 0. The results do
  // not: the second reply replaces those of the first.
  coinExchange().parseExchangeGamecoin(
      message<msg::role::MessageExchangeGamecoinResponse>("times: 2 details {} details {}"));
  coinExchange().parseExchangeGamecoin(
      message<msg::role::MessageExchangeGamecoinResponse>("times: 1 details { multiple: 5 }"));
  EXPECT_THAT(each(coinExchange().getResults(), &ExchangeVO::getMultiple), ElementsAre(5));
  EXPECT_FALSE(coinExchange().isEnoughTimes());
  // After three exchanges the next is the fourth, which falls in the second row at 20. The new day
  // starts again at the first row.
  EXPECT_EQ(coinExchange().getExchangeInfo(1).money, 20);
  coinExchange().onCrossDay();
  EXPECT_TRUE(coinExchange().isEnoughTimes());
  EXPECT_EQ(coinExchange().getExchangeInfo(1).money, 10);
}

}  // namespace velmora::shop_tests
