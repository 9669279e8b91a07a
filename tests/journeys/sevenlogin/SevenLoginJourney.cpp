// The seven-day login by real touches: the days come one by one, a hero is revealed, and a day to come is refused.

#include <gtest/gtest.h>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/sevenlogin/SevenLoginPanel.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "lumo/widget/GridView.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr int64_t kOneDay = 86'400;
constexpr const char* kAccount = "ann";
constexpr uint32_t kHeroOfDayTwo = 20003;
constexpr uint32_t kHeroOfDaySeven = 10006;

class SevenLoginJourney : public testing::Test, protected test::Journey {
 protected:
  /// A role made two days ago, which came on its first two days: today is its third.
  void enterOnTheThirdDay() {
    server().createRole(kAccount);
    server().edit(kAccount, [this](test::SavedPlayer& saved) {
      const int64_t created = server().clock() - 2 * kOneDay;
      saved.set_created(created);
      saved.set_day(saved.day() - 1);
      saved.clear_days_online();
      saved.add_days_online(1);
      saved.add_days_online(2);
    });
    enterAs(kAccount);
  }
  SevenLoginPanel* panel() { return dynamic_cast<SevenLoginPanel*>(views().getPanel(PanelType::SevenLogin)); }
  SevenLoginCell* dayCell(int day) {
    auto* grid = find<lumo::GridView>("grid_view");
    return grid ? dynamic_cast<SevenLoginCell*>(grid->getCellByIndex(static_cast<unsigned>(day - 1))) : nullptr;
  }
  void take(int day) {
    SevenLoginCell* cell = dayCell(day);
    ASSERT_NE(cell, nullptr) << day;
    tap(find("btn_status", cell));
    settle();
  }
  uint32_t drawn() { return server().player(kAccount).seven_days().drawn(); }
  void nextDay() {
    const int64_t now = engine::Clock::nowSeconds();
    const int64_t midnight = (now / kOneDay + 1) * kOneDay;
    clock().advance(static_cast<double>(midnight - now + 5));
    settle();
  }
};

// A reward on a day's row takes its touch alone: held, it is the reward that darkens and not the row that is pressed
// with it; tapped, it introduces itself, and the day is not taken.
TEST_F(SevenLoginJourney, ARewardOnADaysRowTakesItsTouchAlone) {
  enterOnTheThirdDay();
  tap("btn_sevenlogin");
  ASSERT_TRUE(waitFor("grid_view"));
  settle();
  SevenLoginCell* day = dayCell(1);
  ASSERT_NE(day, nullptr);
  const std::vector<ResIcon*> rewards = findEvery<ResIcon>(day);
  ASSERT_FALSE(rewards.empty());
  press(centreOf(*rewards.front()));
  wait(0.3f);
  EXPECT_FLOAT_EQ(day->getScale(), 1) << "the row was pressed with its reward";
  release();
  ASSERT_TRUE(waitFor("item_intro", 2));
  wait(0.5f);
  shot("sevenlogin/reward");
  tap(Vec2(20, 20));
  settle();
  EXPECT_FALSE(shows("item_intro"));
  EXPECT_EQ(drawn(), 0U);
}

TEST_F(SevenLoginJourney, TheReachedDaysAreTakenOneByOneWithTheHeroRevealedAndADayToComeIsRefused) {
  enterOnTheThirdDay();
  tap("btn_sevenlogin");
  ASSERT_TRUE(waitFor("grid_view"));
  settle();
  shot("sevenlogin/panel");
  EXPECT_EQ(text("text_day", dayCell(1)), "Day 1");
  EXPECT_EQ(text("btn_status", dayCell(1)), "Claim");
  EXPECT_EQ(text("btn_status", dayCell(3)), "Claim");

  take(1);
  EXPECT_EQ(drawn(), 1U);
  ASSERT_NE(dayCell(1), nullptr);
  EXPECT_TRUE(find("img_complete", dayCell(1)));
  EXPECT_FALSE(find("btn_status", dayCell(1))) << "a day taken shows its mark in place of the button";

  // The second day holds a hero, revealed a second after the reply, once the server has announced it.
  const bool hadHero = heroes().findHeroByID(kHeroOfDayTwo) != nullptr;
  take(2);
  EXPECT_EQ(drawn(), 3U);
  ASSERT_TRUE(waitUntil([this] { return !findEvery<GachaShowHero>().empty(); }, 3));
  EXPECT_TRUE(panel()->isRevealing());
  EXPECT_NE(heroes().findHeroByID(kHeroOfDayTwo), nullptr);
  EXPECT_FALSE(hadHero);
  wait(2);
  shot("sevenlogin/hero");
  ASSERT_TRUE(waitFor("btn_sure"));
  tap("btn_sure");
  ASSERT_TRUE(waitUntil([this] { return findEvery<GachaShowHero>().empty(); }, 5));
  settle();
  EXPECT_FALSE(panel()->isRevealing());

  take(3);
  EXPECT_EQ(drawn(), 7U);
  shot("sevenlogin/taken");

  // The fourth day lies ahead, below: its button is closed, and the server refuses it whatever the client sends.
  tap("btn_arrow_down");
  EXPECT_TRUE(waitUntil([this] { return shows("btn_arrow_up"); }, 3)) << "the scroll ends";
  shot("sevenlogin/later");
  SevenLoginCell* fourth = dayCell(4);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(text("btn_status", fourth), "Coming");
  requests::takeSevenDayReward(4);
  settle();
  EXPECT_EQ(drawn(), 7U);
  EXPECT_TRUE(isOpen(PanelType::SevenLogin));

  // The next day opens it with the panel open.
  nextDay();
  ASSERT_TRUE(isOpen(PanelType::SevenLogin));
  fourth = dayCell(4);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(text("btn_status", fourth), "Claim");
  take(4);
  EXPECT_EQ(drawn(), 15U);
}

TEST_F(SevenLoginJourney, LaterInTheWeekThePanelOpensOnTheLatestDaysAndAMissedDayStaysClosed) {
  server().createRole(kAccount);
  server().edit(kAccount, [this](test::SavedPlayer& saved) {
    saved.set_created(server().clock() - 4 * kOneDay);
    saved.set_day(saved.day() - 1);
    saved.clear_days_online();
    for (const uint32_t day : {1U, 2U, 4U}) saved.add_days_online(day);
  });
  enterAs(kAccount);
  tap("btn_sevenlogin");
  ASSERT_TRUE(waitFor("grid_view"));
  settle();
  shot("sevenlogin/later_in_the_week");
  EXPECT_TRUE(shows("btn_arrow_up")) << "the fifth day opens the second three";
  ASSERT_NE(dayCell(4), nullptr);
  EXPECT_EQ(text("btn_status", dayCell(4)), "Claim");
  EXPECT_EQ(text("btn_status", dayCell(5)), "Claim");
  tap("btn_arrow_up");
  ASSERT_TRUE(waitUntil([this] { return !shows("btn_arrow_up"); }, 3));
  ASSERT_NE(dayCell(3), nullptr);
  EXPECT_EQ(text("btn_status", dayCell(3)), "Missed");
  requests::takeSevenDayReward(3);
  settle();
  EXPECT_EQ(drawn(), 0U) << "a day on which the role did not come is refused";
}

TEST_F(SevenLoginJourney, AHeroAlreadyOwnedIsRevealedWithItsOwnFragmentsAfterAnotherHero) {
  // The last day of the week, every day came; the seventh day's hero is already in the company.
  server().createRole(kAccount);
  server().edit(kAccount, [this](test::SavedPlayer& saved) {
    saved.set_created(server().clock() - 6 * kOneDay);
    saved.set_day(saved.day() - 1);
    saved.clear_days_online();
    for (uint32_t day = 1; day <= 7; ++day) saved.add_days_online(day);
  });
  server().grant(kAccount, {{CommonResourceType::Hero, kHeroOfDaySeven, 1}});
  enterAs(kAccount);
  tap("btn_sevenlogin");
  ASSERT_TRUE(waitFor("grid_view"));
  settle();

  const auto revealed = [this] { return !findEvery<GachaShowHero>().empty(); };
  const auto closeReveal = [this, revealed] {
    ASSERT_TRUE(waitFor("btn_sure"));
    tap("btn_sure");
    ASSERT_TRUE(waitUntil([revealed] { return !revealed(); }, 5));
    settle();
  };
  const auto fragmentsOf = [](uint32_t hero) {
    return formatText(Lang::get("view", "gacha", "label", "chipNumTips"), cfgRow<RoleCfg>(hero)->getBack_num());
  };
  // The week opens on its last day; the second lies above. Its hero is new and comes whole.
  while (shows("btn_arrow_up")) {
    tap("btn_arrow_up");
    wait(1);
  }
  take(2);
  ASSERT_TRUE(waitUntil(revealed, 3));
  wait(2);
  EXPECT_FALSE(shows("has_hero_tips"));
  closeReveal();

  // The seventh day's hero comes as its fragments, counted by that hero and not by the one taken before.
  while (shows("btn_arrow_down")) {
    tap("btn_arrow_down");
    wait(1);
  }
  take(7);
  ASSERT_TRUE(waitUntil(revealed, 3));
  wait(2);
  shot("sevenlogin/hero_owned");
  ASSERT_TRUE(shows("has_hero_tips"));
  EXPECT_EQ(text("has_hero_tips"), fragmentsOf(kHeroOfDaySeven));
  closeReveal();
  EXPECT_FALSE(panel()->isRevealing());
}

TEST_F(SevenLoginJourney, ADayTakenAsTheConnectionGoesShowsAsTakenWhenItIsBack) {
  enterOnTheThirdDay();
  tap("btn_sevenlogin");
  ASSERT_TRUE(waitFor("grid_view"));
  settle();
  // The day is asked for, and the server takes it, but its answer goes with the connection.
  server().delayNext(eMessageOperation_GetSevenOnlineReward_C, 20);
  tap(find("btn_status", dayCell(1)));
  server().edit(kAccount, [](test::SavedPlayer& saved) { saved.mutable_seven_days()->set_drawn(1); });
  ASSERT_EQ(drawn(), 1U);
  ASSERT_EQ(text("btn_status", dayCell(1)), "Claim");
  const int logins = server().countRequests(eMessageRole_Login_C);
  server().drop();
  ASSERT_TRUE(waitUntil([this, logins] { return server().countRequests(eMessageRole_Login_C) > logins; }, 60));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::SevenLogin)) << describe();
  EXPECT_EQ(drawn(), 1U);
  ASSERT_NE(dayCell(1), nullptr);
  EXPECT_TRUE(find("img_complete", dayCell(1))) << describe();
  EXPECT_FALSE(find("btn_status", dayCell(1)));
  // The next day is still there to take.
  take(2);
  EXPECT_EQ(drawn(), 3U);
}

TEST_F(SevenLoginJourney, AConnectionThatComesBackWithNothingOnItsWayAsksForNoDays) {
  enterOnTheThirdDay();
  tap("btn_sevenlogin");
  ASSERT_TRUE(waitFor("grid_view"));
  settle();
  // The days are the session's to ask for; a cut with no day on its way leaves the panel as it was.
  const int asked = server().countRequests(eMessageOperation_GetSevenOnlineInfo_C);
  const int logins = server().countRequests(eMessageRole_Login_C);
  server().drop();
  ASSERT_TRUE(waitUntil([this, logins] { return server().countRequests(eMessageRole_Login_C) > logins; }, 60));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::SevenLogin)) << describe();
  EXPECT_EQ(server().countRequests(eMessageOperation_GetSevenOnlineInfo_C), asked);
  take(1);
  EXPECT_EQ(drawn(), 1U);
}

}  // namespace
}  // namespace velmora
