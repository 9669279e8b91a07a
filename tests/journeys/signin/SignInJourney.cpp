/*
 * Plays the monthly sign-in from the panel's cells to the server's saved state: which cell can be
 * signed, what a signing pays, when a gift opens, and what a turn of the day or month changes. The
 * tests shape an account on the server before entering, then move the shared clock instead of
 * waiting for real days. Two numberings meet here: the config counts a month's days from 1, while
 * the cells and the count of signed days start from 0. Expected rewards are read from the same
 * config rows that the panel shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "Classes/base/util/Format.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/signin/SignInPanel.h"
#include "lumo/widget/Widget.h"
#include "tests/support/Folders.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

class SignInJourney : public testing::Test, protected test::Journey {
 protected:
  // Skips hidden cells, and gives null when no visible cell has the index. The tests look the cell
  // up again after a signing or a new day, so that they judge the one on show at that moment.
  SignInCell* cellAt(unsigned index) {
    for (SignInCell* cell : findEvery<SignInCell>()) {
      if (cell->getIndex() == index && cell->isVisible()) return cell;
    }
    return nullptr;
  }
  /// Months since 1970 by the local calendar, as the server numbers the month's lists.
  static uint32_t monthOf(int64_t time) {
    const std::time_t moment = time;
    std::tm local{};
    localtime_r(&moment, &local);
    // tm_year counts from 1900 and tm_mon from 0, so December 1970 gives 11 and January 1971 gives
    // 12, with no gap at the turn of the year.
    return static_cast<uint32_t>((local.tm_year + 1900 - 1970) * 12 + local.tm_mon);
  }
  /// The month's first double day, from the month's list, which the server picks by the month.
  static const CheckinSigninCfg* doubleDayOf(uint32_t month) {
    // Starting from 1 keeps the remainder below from dividing by zero when the table has no rows.
    int groups = 1;
    for (const CheckinSigninCfg* row : cfgRows<CheckinSigninCfg>()) groups = std::max(groups, row->getGroup());
    for (const CheckinSigninCfg* row : cfgRows<CheckinSigninCfg>()) {
      // Groups are numbered from 1, hence the added one: with 3 groups, month 12 uses group 1 and
      // month 14 uses group 3. A double day is a row with at least two VIP numbers, of which the
      // first is the level it asks for.
      if (row->getGroup() == static_cast<int>(month % groups) + 1 && row->getVip().size() >= 2) return row;
    }
    return nullptr;
  }
  /// Before entering: the account signed yesterday, on the day before the month's first double day, at that VIP
  /// level. Returns that day.
  const CheckinSigninCfg* reachDoubleDay(const std::string& account, int vipLevel) {
    server().createRole(account);
    // doubleDayOf and the VIP row below read the parsed tables, so this has to come before them.
    // The day returned points into those tables.
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    const int64_t now = server().clock();
    const CheckinSigninCfg* day = doubleDayOf(monthOf(now));
    if (!day) return nullptr;
    // The level is given as the experience it costs, because the saved account holds experience
    // and no level. There must be a VIP row for the level asked for, 0 included, as the result is
    // not checked.
    const auto vipExp = static_cast<uint32_t>(cfgRow<VipCfg>(vipLevel)->getInputmoney());
    server().edit(account, [&](test::SavedPlayer& saved) {
      (*saved.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::VipExp)] = vipExp;
      auto& state = *saved.mutable_sign_in();
      state.set_last_time(now - 86'400);
      state.set_month(monthOf(now - 86'400));
      // One day fewer than the target makes the target the next to sign: for day 4 of the list, 3
      // days are signed, and the cell to tap has index 3.
      state.set_days(static_cast<uint32_t>(day->getCheck_id() - 1));
      state.set_total_days(state.days());
    });
    return day;
  }
  // A reward list reads type, id, amount, and this is the amount. The double-day tests compare it
  // with the Money balance, so they rely on a double day that pays Money.
  static uint32_t shareOf(const CheckinSigninCfg& day) {
    return static_cast<uint32_t>(CfgUtil::readIntList(day.getReward()).at(2));
  }

  /// To just past the next midnight, and lets the day turn in the game.
  void nextDay() {
    const int64_t now = engine::Clock::nowSeconds();
    // Rounds down to whole days of 86,400 seconds and goes one further. From 1,798,758,000
    // midnight is 3,600 seconds away, so the clock moves by 3,605. Called exactly at midnight, it
    // would go forward a full day.
    const int64_t midnight = (now / 86'400 + 1) * 86'400;
    clock().advance(static_cast<double>(midnight - now + 5));
    settle();
  }
};

TEST_F(SignInJourney, SigningOnTwoDaysGrowsTheCountAndASecondSigningIsRefused) {
  enterAs();
  tap("btn_signin");
  ASSERT_TRUE(waitFor("hero_gridview"));
  settle();
  shot("signin/panel");
  EXPECT_EQ(text("label_days"), "0");

  SignInCell* today = cellAt(0);
  ASSERT_NE(today, nullptr);
  ASSERT_TRUE(today->canSign());
  tap(today);
  settle();
  EXPECT_EQ(server().player(kVeteran).sign_in().days(), 1U);
  EXPECT_EQ(text("label_days"), "1");
  today = cellAt(0);
  ASSERT_NE(today, nullptr);
  EXPECT_FALSE(today->canSign()) << "the same cell is done";

  // A signed day only describes its reward.
  const int sent = server().countRequests(eMessageOperation_Signin_C);
  tap(today);
  settle();
  EXPECT_EQ(server().countRequests(eMessageOperation_Signin_C), sent);
  EXPECT_TRUE(shows("signin_desc"));
  EXPECT_EQ(text("signin_desc"), "Given on day 1 of this month's list.");
  shot("signin/description");
  tap(windowPoint(0.05f, 0.05f));
  settle();

  // The server refuses a second signing on one day, whatever the client believes.
  SocketComm::getInstance()->send(eMessageOperation_Signin_C, true);
  settle();
  // Checked on the server, since the panel's own count would not show whether a second signing had
  // been stored.
  EXPECT_EQ(server().player(kVeteran).sign_in().days(), 1U);
  EXPECT_EQ(server().player(kVeteran).sign_in().total_days(), 1U);

  nextDay();
  SignInCell* second = cellAt(1);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(second->canSign());
  tap(second);
  settle();
  EXPECT_EQ(text("label_days"), "2");
  EXPECT_EQ(server().player(kVeteran).sign_in().total_days(), 2U);
}

TEST_F(SignInJourney, AGiftOpensOnlyWithEnoughDaysAndIsClaimedOnce) {
  server().createRole(kVeteran);
  // Five days lie between the two gifts: enough for the first and short of the seven for the
  // second. Only the total is set, so no day of the current month counts as signed.
  server().edit(kVeteran, [](test::SavedPlayer& saved) { saved.mutable_sign_in()->set_total_days(5); });
  enterAs();
  open(PanelType::SignIn);
  ASSERT_TRUE(waitFor("hero_gridview"));
  settle();

  // Seven days are needed for the second gift.
  tap("btn_2");
  settle();
  EXPECT_TRUE(shows("prize_desc"));
  EXPECT_FALSE(shows("btn_get"));
  shot("signin/gift_locked");
  tap("btn_close2");
  settle();

  const uint32_t coins = server().balance(kVeteran, PropertyTypeEnum::Money);
  tap("btn_1");
  settle();
  shot("signin/gift");
  tap("btn_get");
  settle();
  ASSERT_TRUE(waitFor("btn_ok"));
  wait(1.0f);
  shot("signin/gift_result");
  tap("btn_ok");
  settle();
  const auto drawn = server().player(kVeteran).sign_in().drawn();
  // The server notes the drawn gift under the number 3, not under its place in the row of buttons.
  EXPECT_TRUE(std::ranges::find(drawn, 3U) != drawn.end());
  EXPECT_EQ(server().balance(kVeteran, PropertyTypeEnum::Money), coins + 50);

  tap("btn_1");
  settle();
  EXPECT_TRUE(shows("img_received"));
  // The button stays in the panel after the claim and is only disabled, so it can still be found
  // here.
  EXPECT_FALSE(find<lumo::Widget>("btn_get")->isEnabled());
}

TEST_F(SignInJourney, AMonthThatTurnsWithThePanelOpenShowsTheNewListAndPaysFromIt) {
  // The last evening of December.
  constexpr int64_t kLastEvening = 1'798'758'000;
  // The jump comes before entering, so that the panel is first filled with December's list.
  clock().advance(static_cast<double>(kLastEvening - engine::Clock::nowSeconds()));
  enterAs();
  tap("btn_signin");
  ASSERT_TRUE(waitFor("hero_gridview"));
  settle();
  EXPECT_EQ(text("label_title"), "Sign-in of month 12");
  SignInCell* today = cellAt(0);
  ASSERT_TRUE(today && today->canSign());
  tap(today);
  settle();
  EXPECT_EQ(text("label_days"), "1");

  nextDay();
  EXPECT_EQ(text("label_title"), "Sign-in of month 1");
  EXPECT_EQ(text("label_days"), "0");
  // The cells are January's, whose list the server pays from.
  const uint32_t january = monthOf(engine::Clock::nowSeconds());
  int groups = 1;
  for (const CheckinSigninCfg* row : cfgRows<CheckinSigninCfg>()) groups = std::max(groups, row->getGroup());
  ASSERT_FALSE(operations().getMonthList().empty());
  const CheckinSigninCfg& first = *operations().getMonthList().front();
  // The same rule as in doubleDayOf, applied to the list the client now holds. A client still on
  // December's list would have the wrong group as soon as there is more than one.
  EXPECT_EQ(first.getGroup(), static_cast<int>(january % static_cast<uint32_t>(groups)) + 1);
  const std::vector<int> reward = CfgUtil::readIntList(first.getReward());
  // Guards the reads of the type, the property and the amount below.
  ASSERT_GE(reward.size(), 3U);
  today = cellAt(0);
  ASSERT_TRUE(today && today->canSign());
  const auto property = static_cast<PropertyTypeEnum>(reward[1]);
  const bool isProperty = reward[0] == static_cast<int>(CommonResourceType::Property);
  // Only a property has a balance to compare. For another kind of reward this stays 0, and the
  // payment check at the end is left out.
  const uint32_t before = isProperty ? server().balance(kVeteran, property) : 0;
  tap(today);
  settle();
  shot("signin/new_month");
  EXPECT_EQ(text("label_days"), "1");
  EXPECT_EQ(server().player(kVeteran).sign_in().month(), january);
  if (isProperty) {
    EXPECT_EQ(server().balance(kVeteran, property), before + static_cast<uint32_t>(reward[2]));
  }
}

TEST_F(SignInJourney, ADoubleDayGivesTwoSharesFromItsVipLevelAndOneBelowIt) {
  // At level 0 the account is below the level the day asks for, which splits the day into two
  // signings.
  const CheckinSigninCfg* day = reachDoubleDay("mira", 0);
  ASSERT_NE(day, nullptr);
  const int level = day->getVip().front();
  const auto index = static_cast<unsigned>(day->getCheck_id() - 1);
  const uint32_t share = shareOf(*day);
  enterAs("mira");
  open(PanelType::SignIn);
  ASSERT_TRUE(waitFor("hero_gridview"));
  settle();
  // Read after entering and before the first signing, so that both checks below measure from the
  // same start: one share after the first, two after the second.
  const uint32_t diamonds = server().balance("mira", PropertyTypeEnum::Money);

  // Below the level: one share, and the day stays open for the second.
  ASSERT_NE(cellAt(index), nullptr);
  tap(cellAt(index));
  settle();
  EXPECT_EQ(server().balance("mira", PropertyTypeEnum::Money), diamonds + share);
  // After one share the cell is neither signable nor finished: a tap on it names the missing level
  // instead of signing.
  ASSERT_TRUE(cellAt(index)->isVipShort());
  tap(cellAt(index));
  ASSERT_TRUE(waitForText(formatText("Reach VIP %d", level)));
  settle();
  shot("signin/vip_short");
  tap("btn_negative");
  settle();

  // The level reached, the cell is signable again and gives the second share.
  server().grant("mira", {PrizeRes{CommonResourceType::Property, static_cast<uint32_t>(PropertyTypeEnum::VipExp),
                                   static_cast<uint32_t>(cfgRow<VipCfg>(level)->getInputmoney())}});
  // The cell has to follow the new level with the panel still open, as nothing here closes and
  // reopens it.
  settle();
  ASSERT_TRUE(cellAt(index)->canSign());
  tap(cellAt(index));
  settle();
  EXPECT_FALSE(operations().getIsDouble()) << "a second signing gives one share";
  EXPECT_EQ(server().balance("mira", PropertyTypeEnum::Money), diamonds + 2 * share);
  EXPECT_FALSE(cellAt(index)->canSign());
  EXPECT_FALSE(cellAt(index)->isVipShort());
}

TEST_F(SignInJourney, ADoubleDayAtItsVipLevelGivesBothSharesAtOnce) {
  // Level 9 is meant to cover whatever level the day asks for. The test holds only while no first
  // double day asks for more.
  const CheckinSigninCfg* day = reachDoubleDay("mira", 9);
  ASSERT_NE(day, nullptr);
  const auto index = static_cast<unsigned>(day->getCheck_id() - 1);
  enterAs("mira");
  open(PanelType::SignIn);
  ASSERT_TRUE(waitFor("hero_gridview"));
  settle();
  const uint32_t diamonds = server().balance("mira", PropertyTypeEnum::Money);
  ASSERT_NE(cellAt(index), nullptr);
  tap(cellAt(index));
  settle();
  EXPECT_TRUE(operations().getIsDouble());
  EXPECT_EQ(server().balance("mira", PropertyTypeEnum::Money), diamonds + 2 * shareOf(*day));
  // One request has to bring both shares. Two requests of one share each would give the same
  // balance.
  EXPECT_EQ(server().countRequests(eMessageOperation_Signin_C), 1);
  EXPECT_FALSE(cellAt(index)->canSign());
}

}  // namespace
}  // namespace velmora
