#include <gtest/gtest.h>

#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/view/modes/escort/EscortShow.h"
#include "escort.pb.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

using Property = PropertyTypeEnum;

/// The veteran's escort, from its hub.
class EscortJourney : public testing::Test, protected test::Journey {
 protected:
  void openHub() {
    open(PanelType::Escort);
    ASSERT_TRUE(waitForPanel(PanelType::Escort));
    waitForAnswers();
    settle();
  }
  void press(std::string_view path) {
    tap(path);
    waitForAnswers();
    settle();
  }
  /// The saved cargo, as the server keeps it.
  server::saved::Escort savedCargo() { return server().player(kVeteran).escort(); }
};

TEST_F(EscortJourney, ACargoIsRefreshedFreeThenForMoneyGuardedAndSetOut) {
  enterAs();
  openHub();
  shot("escort/hub");
  EXPECT_EQ(server().countRequests(eMessageEscort_GetEscortInfo_C), 1);

  press("btn_escort");
  ASSERT_TRUE(waitFor("btn_fresh"));
  shot("escort/refresh");
  const uint32_t money = server().balance(kVeteran, Property::Money);
  press("btn_fresh");
  EXPECT_EQ(server().countRequests(eMessageEscort_RefreshCargo_C), 1);
  EXPECT_EQ(server().balance(kVeteran, Property::Money), money) << "the first refreshes are free";
  EXPECT_EQ(escort().getQuality(), savedCargo().quality());

  press("btn_friend");
  ASSERT_TRUE(waitForPanel(PanelType::EscortFriendList));
  shot("escort/friends");
  press("btn_close");

  server().refuseNext(eMessageEscort_StartEscort_C, msg::escort::eErrorcodeEscort_EscortTimesLimit);
  press("btn_escort");
  EXPECT_TRUE(shows("btn_fresh")) << "a refused start leaves the panel usable";
  press("btn_escort");
  EXPECT_EQ(savedCargo().status(), 1u);
  ASSERT_TRUE(waitFor("text_countdown"));
  shot("escort/voyage");
  std::string left;
  EXPECT_TRUE(escort().countdown(left));
  EXPECT_EQ(text("text_countdown"), left);

  press("btn_record");
  ASSERT_TRUE(waitForPanel(PanelType::EscortRecordList));
  shot("escort/records");
}

TEST_F(EscortJourney, AnArrivedCargoOpensItsChestAndPays) {
  enterAs();
  server().edit(kVeteran, [this](test::SavedPlayer& role) {
    auto& cargo = *role.mutable_escort();
    cargo.set_quality(3);
    cargo.set_status(1);
    cargo.set_level(60);
    cargo.set_voyage(1);
    cargo.set_start(server().clock() - int64_t{rules::escortMinutes(3)} * 60 - 5);
    cargo.set_robbed(1);
    cargo.add_robbers("Sable");
  });
  openHub();
  ASSERT_TRUE(waitFor("open_box")) << "an arrived cargo goes straight to its chest";
  shot("escort/chest");
  const uint32_t gold = server().balance(kVeteran, Property::GameCoin);
  tap("open_box");
  tap("open_box");  // a second click while the chest opens does nothing
  wait(2);
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_ok"));
  shot("escort/prize");
  EXPECT_EQ(server().countRequests(eMessageEscort_GetReward_C), 1);
  EXPECT_GT(server().balance(kVeteran, Property::GameCoin), gold);
  EXPECT_TRUE(showsText("Sable"));
  press("btn_ok");
  EXPECT_EQ(savedCargo().status(), 0u);
}

TEST_F(EscortJourney, ShipsAreScoutedAndOneShowsItsOwnersFormation) {
  enterAs();
  openHub();
  press("btn_rob");
  ASSERT_TRUE(waitForPanel(PanelType::EscortDetect));
  press("btn_detect");
  EXPECT_EQ(server().countRequests(eMessageEscort_Detect_C), 1);
  ASSERT_FALSE(escort().getCargoList().empty()) << "invented owners sail at any time";
  shot("escort/sea");
  press("btn");
  ASSERT_TRUE(waitForPanel(PanelType::EscortFormation));
  shot("escort/formation");
  press("btn_back");
}

TEST_F(EscortJourney, TheTwoPanelsThatNoScreenOpensShowTheirShips) {
  enterAs();
  views().showPanel(RobInfo::create());
  settle();
  shot("escort/rob_info");
  press("btn_record");
  views().showPanel(EscortShow::create());
  settle();
  shot("escort/show");
}

}  // namespace
}  // namespace velmora
