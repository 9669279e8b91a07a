/*
 * Shops by touch in the general, arena and gacha stores and in the exchange of diamonds for gold,
 * and checks the screen against the server's balances and request counts. The general store first
 * offers the bag's valuables for sale, so a test deals with that list before it touches a shelf. A
 * tap on a cell opens the purchase popup, whose button sends the request or, without enough gold,
 * leads to the exchange. Further tests refuse an answer, cut the connection or move the clock to
 * the next restock.
 */
#include "Classes/config/records/ItemRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/view/shop/store/ExchangePanel.h"
#include "Classes/view/shop/store/ShopCell.h"
#include "base.pb.h"
#include "devkit/server/core/Numbering.h"
#include "item.pb.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/GridView.h"
#include "role.pb.h"
#include "tests/journeys/shop/ShopJourney.h"

namespace velmora {
namespace {

class StoreJourney : public ShopJourney {
 protected:
  /// The general store deals its shelves for gold first, then those for diamonds.
  static constexpr unsigned kGoldShelf = 0;
  static constexpr uint32_t kValuables[] = {1021, 1022, 1023};

  void openStore() {
    open(PanelType::Shop, static_cast<int>(ShopType::General));
    // The price text is there once the articles have arrived, so the cells can be used from here
    // on.
    waitFor("grid_view/text_item_price");
  }
  void closeQuickSell() {
    // The offer to sell valuables comes by itself when the store opens, and has to be out of the
    // way before a cell is tapped.
    waitFor("list_view");
    act("btn_close");
  }
  ShopCell* cell(unsigned index) {
    // Gives null when the grid has no cell at the index, which ends the search in the double-tap
    // test. The grid itself must be on screen.
    return dynamic_cast<ShopCell*>(find<lumo::GridView>("grid_view")->getCellByIndex(index));
  }
  const StoreCfg& article(unsigned index) {
    // The goods list and the grid share one index. The result is the configuration row that the
    // entry's id names, and at() throws past the end of the list.
    return *cfgRow<StoreCfg>(static_cast<int>(shops().getShopVO()->getGoodsList().at(index)->getId()));
  }
  bool soldOut(unsigned index) { return shows("img_sell_out") && find("img_sell_out", cell(index)); }
};

TEST_F(StoreJourney, ValuablesAreSoldBeforeShoppingAndAPurchaseLeavesItsCellSoldOut) {
  enterAs();
  uint32_t coins = balance(Property::GameCoin);
  openStore();

  waitFor("list_view");
  settle();
  shot("shop/quick_sell");
  // Worked out apart from the popup, as number times price summed over the valuables, so that the
  // total on screen is checked against a second source.
  uint32_t worth = 0;
  for (const uint32_t valuable : kValuables)
    worth += bag().getItemNum(valuable) * cfgRow<ItemCfg>(valuable)->getPrice();
  EXPECT_EQ(number("text_coin"), worth);
  act("btn_sell");
  EXPECT_FALSE(shows("list_view"));
  EXPECT_EQ(balance(Property::GameCoin), coins + worth);
  EXPECT_EQ(bag().getItemNum(kValuables[0]), 0u);
  coins += worth;

  shot("shop/general");
  const StoreCfg& bought = article(kGoldShelf);
  const uint32_t owned = bag().getItemNum(bought.getItem_id());
  act(cell(kGoldShelf));
  EXPECT_EQ(number("label_cost_price"), static_cast<uint32_t>(bought.getPrice()));
  shot("shop/goods");
  // Tapped without act, so that the toast is looked for at once and not after act's waits, which
  // it might not outlast.
  tap("btn_buy");
  const std::string toast =
      "Bought " + cfgRow<ItemCfg>(bought.getItem_id())->getName() + " \u00d7" + std::to_string(bought.getNum());
  EXPECT_TRUE(waitForText(toast)) << "the toast names the article and then its count";
  waitForAnswers();
  settle();
  shot("shop/bought");
  EXPECT_TRUE(find("img_sell_out", cell(kGoldShelf)));
  EXPECT_EQ(balance(Property::GameCoin), coins - bought.getPrice());
  EXPECT_EQ(bag().getItemNum(bought.getItem_id()), owned + bought.getNum());
  wait(1.5f);
  tap(cell(kGoldShelf));
  settle();
  EXPECT_FALSE(shows("btn_buy")) << "a sold-out article cannot be bought again";

  const uint32_t money = balance(Property::Money);
  const uint32_t price = shops().getShopVO()->getPrice();
  act("btn_flush");
  EXPECT_TRUE(showsText(std::to_string(price) + " diamonds"));
  act("btn_positive");
  EXPECT_EQ(balance(Property::Money), money - price);
  EXPECT_FALSE(find("img_sell_out", cell(kGoldShelf)));
}

TEST_F(StoreJourney, WithoutGoldTheShortageLeadsToTheExchangeAndThePurchaseGoesThrough) {
  setBalance(Property::GameCoin, 100);
  enterAs();
  openStore();
  closeQuickSell();

  act(cell(kGoldShelf));
  act("btn_buy");
  EXPECT_TRUE(showsText("Not Enough Gold"));
  // The client sees the shortage for itself, and no purchase is sent while the gold is lacking.
  EXPECT_EQ(server().countRequests(eMessageItem_BuyArticle_C), 0);
  act("btn_positive");
  ASSERT_TRUE(waitForPanel(PanelType::Exchange));
  settle();
  shot("shop/exchange");
  const uint32_t money = balance(Property::Money);
  const uint32_t diamonds = number("label_money");
  act("btn_exchange1th");
  settle();
  shot("shop/exchanged");
  EXPECT_EQ(balance(Property::Money), money - diamonds);
  // One exchange gives 5000 gold or more, so the check is a lower bound.
  EXPECT_GE(balance(Property::GameCoin), 100u + 5000);
  EXPECT_TRUE(find("list_result/label_coin"));
  act("btn_close");

  const uint32_t coins = balance(Property::GameCoin);
  // The purchase popup is still open under the exchange, so buying goes on without choosing the
  // article again.
  act("btn_buy");
  waitForText("Bought");
  EXPECT_EQ(balance(Property::GameCoin), coins - article(kGoldShelf).getPrice());
}

TEST_F(StoreJourney, TenExchangesAskFirstAndLogEachOutcome) {
  enterAs();
  views().open<ExchangePanel>();
  waitFor("btn_exchange10th");
  const std::string left = text("label_times");
  const uint32_t money = balance(Property::Money);
  act("btn_exchange10th");
  // Read from the question, before it is confirmed: the label now gives the cost of all ten
  // exchanges.
  const uint32_t diamonds = number("label_money");
  act("btn_positive");
  // Leaves time for the outcomes to be logged, one row with its coins for each of the ten.
  wait(2.5f);
  shot("shop/exchanged_ten");
  EXPECT_EQ(findAll("list_result/label_coin").size(), 10u);
  EXPECT_EQ(balance(Property::Money), money - diamonds);
  EXPECT_NE(text("label_times"), left);
}

TEST_F(StoreJourney, WhenTheGoodsChangeAnOpenPurchaseCloses) {
  enterAs();
  openStore();
  closeQuickSell();
  act(cell(kGoldShelf));
  ASSERT_TRUE(shows("btn_buy"));
  const int64_t restock = shops().getFlushTimePoint();
  // Moves to one second past the restock: with 600 seconds to go, the clock advances by 601.
  clock().advance(restock - static_cast<int64_t>(lumo::TimeUtil::getTimestamp()) + 1);
  waitForText("The goods have changed.");
  waitForAnswers();
  settle();
  EXPECT_FALSE(shows("btn_buy"));
  // One request was sent when the shop opened and one after the restock.
  EXPECT_EQ(server().countRequests(eMessageItem_GetShopInfo_C), 2);
  EXPECT_GT(shops().getFlushTimePoint(), restock);
}

TEST_F(StoreJourney, TheArenaShopCountsWhatIsLeftAndPaysInHonour) {
  // The second article may be bought twice a day.
  static constexpr unsigned kTwiceADay = 1;
  enterAs();
  open(PanelType::Shop, static_cast<int>(ShopType::Arena));
  waitFor("grid_view/text_item_price");
  settle();
  shot("shop/arena");
  EXPECT_FALSE(shows("box_time"));
  // Honour pays here, so both the server's balance and the figure on screen must fall by the
  // price.
  const uint32_t honour = balance(Property::Honor);
  EXPECT_EQ(number("hbox_coin/text_coin"), honour);
  EXPECT_EQ(text("text_latest_num", cell(kTwiceADay)), "2");
  EXPECT_TRUE(find("text_times_day", cell(kTwiceADay)));
  EXPECT_TRUE(find("text_no_limit", cell(0)));

  const uint32_t price = number("text_item_price", cell(kTwiceADay));
  act(cell(kTwiceADay));
  act("btn_buy");
  EXPECT_TRUE(showsText("Bought"));
  EXPECT_EQ(text("text_latest_num", cell(kTwiceADay)), "1");
  EXPECT_EQ(balance(Property::Honor), honour - price);
  EXPECT_EQ(number("hbox_coin/text_coin"), honour - price);
}

// An article's purchases come in 32 unsigned bits: any count at or past its limit leaves none to buy.
TEST_F(StoreJourney, TheArenaShopShowsNoneLeftOfAnArticleBoughtPastItsLimit) {
  // Pairs of an article and its purchases today. Article 2 has a limit of 2: bought 1U << 31
  // times, it would show 2147483650 left if the count were simply subtracted in 32 unsigned bits.
  const std::pair<uint32_t, uint32_t> bought[] = {{2, 1U << 31}, {3, UINT32_MAX}, {4, 4}};
  server().createRole(kVeteran);
  server().edit(kVeteran, [&](test::SavedPlayer& saved) {
    for (const auto& [article, times] : bought)
      (*saved.mutable_daily())[server::dailyKey(msg::eDoneType_BuyArenaArticleTimes, article)] = times;
  });
  enterAs();
  open(PanelType::Shop, static_cast<int>(ShopType::Arena));
  waitFor("grid_view/text_item_price");
  settle();
  // Article ids start at 1 and cells at 0, so article 2 is read from cell 1.
  for (const auto& [article, times] : bought)
    EXPECT_EQ(text("text_latest_num", cell(article - 1)), "0") << times << " of article " << article;
}

TEST_F(StoreJourney, TheExchangeTakesExactlyWhatItShowsAndNoMore) {
  // Just enough for one exchange at 10 diamonds. The first brings the balance to 0; the second is
  // stopped on the client, so the server counts a single request.
  setBalance(Property::Money, 10);
  enterAs();
  views().open<ExchangePanel>();
  waitFor("btn_exchange1th");
  ASSERT_EQ(number("label_money"), 10u);
  act("btn_exchange1th");
  EXPECT_EQ(balance(Property::Money), 0u);
  act("btn_exchange1th");
  EXPECT_TRUE(showsText("One exchange takes 10 diamonds"));
  EXPECT_EQ(server().countRequests(eMessageRole_ExchangeGamecoin_C), 1);
}

TEST_F(StoreJourney, RefusalsLeaveTheShopUsable) {
  enterAs();
  openStore();
  closeQuickSell();

  // A refusal is set before the tap and spent by that one request. The purchase and the exchange
  // are then tried again and must succeed, which shows that the refusal left no button or popup
  // stuck.
  server().refuseNext(eMessageItem_BuyArticle_C, msg::item::eErrorcodeItem_ShopBuyNotSell);
  act(cell(kGoldShelf));
  act("btn_buy");
  expectRefusal(msg::item::eErrorcodeItem_ShopBuyNotSell);
  EXPECT_FALSE(find("img_sell_out", cell(kGoldShelf)));

  server().refuseNext(eMessageItem_RefreshShop_C, msg::item::eErrorcodeItem_ShopRefreshCoinNotEnough);
  act("btn_flush");
  act("btn_positive");
  expectRefusal(msg::item::eErrorcodeItem_ShopRefreshCoinNotEnough);

  act(cell(kGoldShelf));
  act("btn_buy");
  waitForText("Bought");
  EXPECT_TRUE(find("img_sell_out", cell(kGoldShelf)));

  server().refuseNext(eMessageRole_ExchangeGamecoin_C, msg::role::eErrorcodeRole_MoneyNotEnough);
  tap("btn_add_coin");
  ASSERT_TRUE(waitForPanel(PanelType::Exchange));
  settle();
  act("btn_exchange1th");
  expectRefusal(msg::role::eErrorcodeRole_MoneyNotEnough);
  act("btn_exchange1th");
  EXPECT_TRUE(find("list_result/label_coin"));
}

TEST_F(StoreJourney, ARefusedQuickSaleCanBeTriedAgain) {
  enterAs();
  const uint32_t coins = balance(Property::GameCoin);
  openStore();
  waitFor("list_view");
  settle();
  server().refuseNext(eMessageItem_Sell_C, msg::item::eErrorcodeItem_SellInvalidCount);
  act("btn_sell");
  expectRefusal(msg::item::eErrorcodeItem_SellInvalidCount);
  EXPECT_EQ(balance(Property::GameCoin), coins);
  // The list has stayed open after the refusal, so the same button sells the second time.
  act("btn_sell");
  EXPECT_FALSE(shows("list_view"));
  EXPECT_GT(balance(Property::GameCoin), coins);
}

// A quick double tap on an article opens its purchase, and the second tap, which lands beside the popup, leaves it
// open.
TEST_F(StoreJourney, ADoubleTapOnAnArticleLeavesItsPurchaseOpen) {
  enterAs();
  openStore();
  closeQuickSell();
  wait(1);
  // The popup stands in the middle: an article at an edge of the shelves lies beside it.
  const auto beside = [](const ViewPanel& popup, Vec2 point) {
    return !Rect({}, popup.getContentSize()).containsPoint(popup.convertToNodeSpace(point));
  };
  // Opened once to learn where the popup stands, as the search below needs its place and size.
  act(cell(0));
  ASSERT_TRUE(shows("btn_buy"));
  const ViewPanel* first = views().getTopPanel();
  ASSERT_TRUE(first);
  // Stays at the origin when no cell lies beside the popup, which the assertion after the loop
  // takes as not found.
  Vec2 article;
  for (unsigned index = 0; cell(index); ++index) {
    if (beside(*first, centreOf(*cell(index)))) {
      article = centreOf(*cell(index));
      break;
    }
  }
  ASSERT_NE(article, Vec2()) << "no article lies beside the popup";
  Stage::tap(article);  // beside it, which closes it
  wait(0.5f);
  ASSERT_FALSE(shows("btn_buy"));

  Stage::tap(article);
  // The second tap comes 0.15 seconds after the first, when the popup has just opened. The same
  // tap closed it above, after it had stood for longer; one this early must not.
  wait(0.15f);
  ASSERT_TRUE(shows("btn_buy"));
  Stage::tap(article);
  wait(0.5f);
  EXPECT_TRUE(shows("btn_buy"));
  shot("shop/double_tapped");
}

TEST_F(StoreJourney, TheBackButtonLeavesTheShop) {
  enterAs();
  openStore();
  closeQuickSell();
  wait(2);
  tap("btn_back");
  wait(1);
  EXPECT_FALSE(shows("grid_view"));
}

TEST_F(StoreJourney, AConnectionCutBeforeTheArticlesArriveAsksForThemAgain) {
  enterAs();
  // Holds the articles back for five seconds, so the drop after half a second takes them with it.
  server().delayNext(eMessageItem_GetShopInfo_C, 5);
  open(PanelType::Shop, static_cast<int>(ShopType::Gacha));
  wait(0.5f);
  // Both counts are taken before the drop. Afterwards a further entry shows that the client is
  // back, and exactly one more request shows that the lost articles were asked for once.
  const int asked = server().countRequests(eMessageItem_GetShopInfo_C);
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::Shop));
  EXPECT_EQ(server().countRequests(eMessageItem_GetShopInfo_C), asked + 1);
  ASSERT_TRUE(shops().isValid()) << "the articles that were lost with the connection are listed";
  EXPECT_TRUE(waitFor("grid_view/text_item_price")) << describe();
  tap("btn_back");
  settle();
  EXPECT_FALSE(isOpen(PanelType::Shop));
}

}  // namespace
}  // namespace velmora
