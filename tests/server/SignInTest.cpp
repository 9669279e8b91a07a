/*
 * Plays a role's daily signing against a test server and checks what it pays. The fixture loads
 * the configuration, creates one role and enters it with a bot; the cases send requests through
 * that bot, change the saved role through server.edit, and compare replies with the saved state.
 * The double-day case takes its amounts and VIP level from the configured rows, and nextDay()
 * separates one day's signings from the next.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "operation.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace operation = msg::operation;
using Property = PropertyTypeEnum;

constexpr int64_t kOneDay = 86'400;

class SignInRules : public testing::Test {
 protected:
  SignInRules() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.createRole("ann");
    bot.enterAs("ann");
  }

  // Writes VIP experience, not a level: the amount comes from that level's own row and the server
  // derives the level from it. The diamond balance is not touched, so levels can change between
  // two balance checks.
  void setVipLevel(int level) {
    const auto exp = static_cast<uint32_t>(cfgRow<VipCfg>(level)->getInputmoney());
    server.edit("ann",
                [=](auto& player) { (*player.mutable_properties())[static_cast<uint32_t>(Property::VipExp)] = exp; });
  }
  void nextDay() {
    server.setClock(server.clock() + kOneDay);
    bot.poll();
  }
  /// The first double day of the month's list, by the group that the server names.
  const CheckinSigninCfg* doubleDay() {
    EXPECT_EQ(bot.send(operation::MessageQuerySigninInfoRequest()), 0u);
    const uint32_t months = bot.got<operation::MessageQuerySigninInfoResponse>().info().groups();
    // The month count runs on while the configured groups repeat: with 3 groups, 4 months give 4 %
    // 3 + 1 = group 2. Starting at 1 keeps the remainder defined when no row is found.
    int groups = 1;
    for (const CheckinSigninCfg* row : cfgRows<CheckinSigninCfg>()) groups = std::max(groups, row->getGroup());
    for (const CheckinSigninCfg* row : cfgRows<CheckinSigninCfg>()) {
      if (row->getGroup() == static_cast<int>(months % groups) + 1 && row->getVip().size() >= 2) return row;
    }
    return nullptr;
  }
  uint32_t diamonds() { return server.balance("ann", Property::Money); }
  server::saved::SignIn state() { return server.player("ann").sign_in(); }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(SignInRules, OneSigningADayAndTheDoubleShareOnlyFromItsVipLevel) {
  const CheckinSigninCfg* day = doubleDay();
  ASSERT_NE(day, nullptr);
  const std::vector<int> reward = CfgUtil::readIntList(day->getReward());
  ASSERT_EQ(reward.size(), 4U);
  ASSERT_EQ(reward[0], 2);
  ASSERT_EQ(reward[1], static_cast<int>(Property::Money)) << "the case counts diamonds";
  const auto share = static_cast<uint32_t>(reward[2]);
  const int level = day->getVip().front();
  // The cases also use the level just below, so level 0 would leave nothing to compare with.
  ASSERT_GE(level, 1);

  struct Case {
    int vipFirst;   ///< at the day's first signing
    int vipSecond;  ///< at the second
    uint32_t firstGives;
    uint32_t secondRefusal;  ///< 0: the second signing gives one share
  };
  // If one share is 50, a first signing at the level pays 100 at once and below it 50. Reaching
  // the level later the same day brings the other 50, so both ways end at 100.
  const Case cases[] = {
      {level, level, 2 * share, operation::eErrorcodeOperation_SigninHasGot},
      {level - 1, level - 1, share, operation::eErrorcodeOperation_SigninHasGot},
      {level - 1, level, share, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "VIP " << c.vipFirst << " then " << c.vipSecond);
    // Signed yesterday, on the day before the double day.
    ASSERT_EQ(bot.send(operation::MessageSigninRequest()), 0u);
    // Set after today's signing, which would otherwise raise the count again. Tomorrow's signing
    // then lands on the row's own day: for Check_id 5 the count is put at 4.
    server.edit("ann", [&](auto& player) { player.mutable_sign_in()->set_days(day->getCheck_id() - 1); });
    nextDay();

    setVipLevel(c.vipFirst);
    const uint32_t before = diamonds();
    // Read after the preparing signing, so only the double day itself may add to it.
    const uint32_t total = state().total_days();
    ASSERT_EQ(bot.send(operation::MessageSigninRequest()), 0u);
    EXPECT_EQ(diamonds(), before + c.firstGives);
    const operation::SigninInfo info = bot.got<operation::MessageSigninResponse>().info();
    EXPECT_EQ(info.signindays(), static_cast<uint32_t>(day->getCheck_id()));
    EXPECT_EQ(info.totaldays(), total + 1);
    EXPECT_EQ(info.doublestate(), c.firstGives == 2 * share ? 1U : 0U);

    setVipLevel(c.vipSecond);
    EXPECT_EQ(bot.send(operation::MessageSigninRequest()), c.secondRefusal);
    if (c.secondRefusal == 0) {
      EXPECT_EQ(diamonds(), before + 2 * share);
      EXPECT_EQ(bot.got<operation::MessageSigninResponse>().info().doublestate(), 1U);
      EXPECT_EQ(bot.send(operation::MessageSigninRequest()), operation::eErrorcodeOperation_SigninHasGot);
    }
    EXPECT_EQ(state().total_days(), total + 1) << "a second signing is no further day";
    nextDay();
  }
}

TEST_F(SignInRules, TotalGiftsNeedTheirDaysAreTakenOnceAndACycleEndsWithItsLast) {
  using operation::eErrorcodeOperation_SigninHasGot;
  using operation::eErrorcodeOperation_TotalSigninInvalidDay;
  const auto claim = [this](uint32_t days) {
    operation::MessageGetTotalSigninRewardRequest request;
    request.set_day(days);
    return bot.send(request);
  };
  // The days are written straight into the saved role. With 14 of them the gifts of days 3 and 7
  // are open, while that of day 15 is not.
  server.edit("ann", [](auto& player) { player.mutable_sign_in()->set_total_days(14); });
  const uint32_t before = diamonds();
  EXPECT_EQ(claim(15), eErrorcodeOperation_TotalSigninInvalidDay) << "one day short";
  EXPECT_EQ(claim(4), eErrorcodeOperation_TotalSigninInvalidDay) << "no such gift";
  EXPECT_EQ(claim(3), 0u);
  EXPECT_EQ(diamonds(), before + 50);
  EXPECT_EQ(claim(3), eErrorcodeOperation_SigninHasGot);
  EXPECT_EQ(claim(7), 0u);
  EXPECT_THAT(bot.got<operation::MessageGetTotalSigninRewardResponse>().rewardinfo().drawrecords(),
              testing::ElementsAre(3, 7));

  server.edit("ann", [](auto& player) { player.mutable_sign_in()->set_total_days(32); });
  EXPECT_EQ(claim(15), 0u);
  EXPECT_EQ(claim(30), 0u);
  const operation::TotalSigninReward next = bot.got<operation::MessageGetTotalSigninRewardResponse>().rewardinfo();
  // Taking the gift of day 30 raises the cycle number and empties the record of gifts taken, which
  // is what lets day 3 be claimed again.
  EXPECT_EQ(next.groups(), 1U);
  EXPECT_TRUE(next.drawrecords().empty());
  // The next cycle counts from the thirtieth day.
  EXPECT_EQ(claim(3), eErrorcodeOperation_TotalSigninInvalidDay);
  // With 32 days, 32 - 30 leaves 2 in the new cycle, too few for the gift of day 3; 33 - 30 = 3 is
  // just enough.
  server.edit("ann", [](auto& player) { player.mutable_sign_in()->set_total_days(33); });
  EXPECT_EQ(claim(3), 0u);
}

}  // namespace
