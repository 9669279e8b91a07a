#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/comm/SocketComm.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/signin/SignInPanel.h"
#include "lumo/widget/Widget.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

class SignInJourney : public testing::Test, protected test::Journey {
 protected:
  SignInCell* cellAt(unsigned index) {
    for (SignInCell* cell : findEvery<SignInCell>()) {
      if (cell->getIndex() == index && cell->isVisible()) return cell;
    }
    return nullptr;
  }
  void settle() {
    waitForAnswers();
    wait(0.6f);
  }
  /// To just past the next midnight, and lets the day turn in the game.
  void nextDay() {
    const int64_t now = engine::Clock::nowSeconds();
    clock().advance(static_cast<double>((now / 86'400 + 1) * 86'400 - now + 5));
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
  EXPECT_TRUE(std::ranges::find(drawn, 3U) != drawn.end());
  EXPECT_EQ(server().balance(kVeteran, PropertyTypeEnum::Money), coins + 50);

  tap("btn_1");
  settle();
  EXPECT_TRUE(shows("img_received"));
  EXPECT_FALSE(find<lumo::Widget>("btn_get")->isEnabled());
}

}  // namespace
}  // namespace velmora
