/*
 * Plays the escort from its hub against the test server: refreshing and guarding a cargo, setting
 * out, collecting the chest, scouting and robbing other ships, and taking revenge. Bots stand in
 * for the other players, and Raider fights its battles in a simulation of its own. Most steps go
 * through the buttons and are then compared with the client's escort data, the saved cargo and the
 * number of requests. passTime moves the clock shared by server and client, so voyages of many
 * minutes end at once. The last tests run the same sea at several window shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinRobPanel.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/comm/requests/Social.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/modes/escort/EscortDetect.h"
#include "Classes/view/modes/escort/EscortIntro.h"
#include "Classes/view/modes/escort/EscortShow.h"
#include "Classes/view/modes/escort/FreshShip.h"
#include "Classes/view/modes/escort/FreshShipCell.h"
#include "battle.pb.h"
#include "devkit/server/core/Numbering.h"
#include "engine/core/Services.h"
#include "escort.pb.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/RepeatImage.h"
#include "role.pb.h"
#include "social.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

using Property = PropertyTypeEnum;
namespace battle = msg::battle;

/// A raider that fights its rob battles with auto fight on, and reports them.
class Raider {
 public:
  // The bot enters in the constructor, so id is valid from then on and rob() can be called
  // straight away.
  Raider(test::TestServer& server, const std::string& account) : bot_(server) { id = bot_.enterAs(account); }

  test::Bot& bot() { return bot_; }
  /// Scouts the sea and robs the owner's cargo; gives whether the raider won.
  bool rob(uint64_t owner) {
    // The sea is scouted before the rob request, as a player does it. A failure in this method is
    // recorded but does not stop it, because it has to give a value.
    EXPECT_EQ(bot_.send(eMessageEscort_Detect_C), 0u);
    battle::MessageStartRobRequest request;
    request.set_owner(owner);
    EXPECT_EQ(bot_.send(request), 0u);
    const auto dealt = bot_.got<battle::MessageStartRobResponse>();
    const auto zone = static_cast<uint32_t>(rules::optionInt("escortzoneid"));
    BattleEntry entry{.type = EnumBattleType::EscortRob, .zoneId = zone};
    entry.read(dealt);
    // The battle is fought here from the data that the server dealt, with auto fight choosing the
    // casters. The orders it produced are reported along with the result and the grade, so the
    // simulation has to run to its end before the report is filled.
    BattleSimulation fought;
    EXPECT_TRUE(fought.load(entry));
    fought.setAutoFight(true);
    EXPECT_TRUE(fought.runToEnd());
    battle::MessageBattleResultRequest report;
    report.set_levelid(zone);
    report.set_result(static_cast<battle::BattleResult>(fought.getResult()));
    report.set_grade(fought.calcResultStar());
    for (const auto& [index, casters] : fought.getOrders()) {
      auto& order = *report.add_orders();
      order.set_index(index);
      for (const uint32_t caster : casters) order.add_orderlist(caster);
    }
    EXPECT_EQ(bot_.send(report), 0u);
    // Who won is taken from the server's answer and not from the local simulation, so a report
    // that the server does not accept as a win gives false.
    return bot_.got<battle::MessageBattleResultResponse>().result() == battle::eBattleResult_Win;
  }

  uint64_t id = 0;

 private:
  test::Bot bot_;
};

/// The veteran's escort, from its hub.
class EscortJourney : public testing::Test, protected test::Journey {
 protected:
  explicit EscortJourney(engine::Size pixels = defaultSize()) : Journey(pixels) {}

  // The hub asks the server for the cargo when it opens, so the answers are awaited before the
  // screen is left to settle. Being void, it can use ASSERT_TRUE.
  void openHub() {
    open(PanelType::Escort);
    ASSERT_TRUE(waitForPanel(PanelType::Escort));
    waitForAnswers();
    settle();
  }
  /// From the town, by the escort's card among the adventures, as a player comes to it.
  void openHubFromTown() {
    tap("btn_entrust");
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
    waitForAnswers();
    wait(0.5f);
    // The card shows what the escort pays.
    const std::string escortCard = cfgRow<ActivityCfg>(static_cast<int>(ViewFunc::Escort))->getDrop_description();
    // Searches the shown page before turning to the next, over at most six pages. A hidden right
    // arrow means the last page; then the loop ends and the test fails with a message.
    for (int page = 0; page < 6; ++page) {
      if (lumo::Widget* card = findText(escortCard)) {
        tap(card);
        ASSERT_TRUE(waitForPanel(PanelType::Escort));
        waitForAnswers();
        settle();
        return;
      }
      if (!shows("btn_arrow_right")) break;
      tap("btn_arrow_right");
      wait(0.5f);
    }
    FAIL() << "no card leads to the escort";
  }
  // The normal way to use a button: it returns after the answer has come and the screen has
  // settled. Tests that need the moment in between, such as a second tap or a message that fades,
  // call tap instead.
  void press(std::string_view path) {
    tap(path);
    waitForAnswers();
    settle();
  }
  /// Sets the cargo out from the hub, by its buttons.
  void setOut() {
    // Two buttons share this name. The first is the hub's and opens the refresh panel, the second
    // is on that panel and starts the voyage; the countdown shows that the start went through.
    press("btn_escort");
    ASSERT_TRUE(waitFor("btn_fresh"));
    press("btn_escort");
    ASSERT_TRUE(waitFor("text_countdown"));
  }
  /// Lets the time run on, for the server and the client alike.
  void passTime(int64_t seconds) {
    // After the clock has jumped, the client still needs a moment of running to notice it and to
    // send what follows, such as the request of an arrived cargo.
    clock().advance(static_cast<double>(seconds));
    wait(1);
    waitForAnswers();
    settle();
  }
  /// The saved cargo, as the server keeps it.
  server::saved::Escort savedCargo() { return server().player(kVeteran).escort(); }
};

TEST_F(EscortJourney, ACargoIsRefreshedFreeThenForMoneyGuardedAndSetOut) {
  enterAs();
  openHubFromTown();
  shot("escort/hub");
  // Coming from the town, through the card, asks for the cargo once and not a second time when the
  // hub is drawn.
  EXPECT_EQ(server().countRequests(eMessageEscort_GetEscortInfo_C), 1);

  press("btn_escort");
  ASSERT_TRUE(waitFor("btn_fresh"));
  shot("escort/refresh");
  // Each cargo's name keeps a margin of 16 within its card, the longest too.
  for (const FreshShipCell* cell : findEvery<FreshShipCell>()) {
    const lumo::Widget* name = find("ship_name", cell);
    ASSERT_TRUE(name);
    const engine::Rect card = find("ship_name", cell)->getWidgetParent()->getBoundingBox();
    // The width is the one drawn, with the label's scale applied. A card 200 wide leaves 200 - 10
    // - 32 = 158 for the name.
    EXPECT_LE(name->getContentSize().width * name->getScaleX(), card.size.width - 10 - 2 * 16)
        << text("ship_name", cell);
  }
  // Refreshes and inspires cost diamonds, and the bar above says how many there are.
  ASSERT_EQ(findEvery<FreshShip>().size(), 1u);
  const std::vector<WealthLayer*> bars = findEvery<WealthLayer>(findEvery<FreshShip>().front());
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(text("text_cash", bars[0]), std::to_string(player().getMoney()));
  const uint32_t money = server().balance(kVeteran, Property::Money);
  // The money is read before this refresh; an equal balance after it shows that the refresh was
  // free, while the request count shows that it was sent.
  press("btn_fresh");
  EXPECT_EQ(server().countRequests(eMessageEscort_RefreshCargo_C), 1);
  EXPECT_EQ(server().balance(kVeteran, Property::Money), money) << "the first refreshes are free";
  EXPECT_EQ(escort().getQuality(), savedCargo().quality());

  press("btn_friend");
  ASSERT_TRUE(waitForPanel(PanelType::EscortFriendList));
  settle();
  EXPECT_TRUE(showsText("No friend can help now")) << "the veteran has no friend near his level";
  shot("escort/friends");
  press("btn_close");

  // The refusal holds for one start, so the same button is pressed twice: the first press leaves
  // the panel open, the second sets the cargo out.
  server().refuseNext(eMessageEscort_StartEscort_C, msg::escort::eErrorcodeEscort_EscortTimesLimit);
  press("btn_escort");
  EXPECT_TRUE(shows("btn_fresh")) << "a refused start leaves the panel usable";
  press("btn_escort");
  EXPECT_EQ(savedCargo().status(), 1u);
  ASSERT_TRUE(waitFor("text_countdown"));
  shot("escort/voyage");
  std::string left;
  // countdown() writes its text into left and tells whether there is one. The label has to show
  // the same text.
  EXPECT_TRUE(escort().countdown(left));
  EXPECT_EQ(text("text_countdown"), left);

  press("btn_record");
  ASSERT_TRUE(waitForPanel(PanelType::EscortRecordList));
  settle();
  EXPECT_TRUE(showsText("Nobody has come after your cargos")) << "nothing has been robbed yet";
  shot("escort/records");
}

TEST_F(EscortJourney, AnArrivedCargoOpensItsChestAndPays) {
  enterAs();
  // Edited after entering and before the hub opens, so the client learns of this cargo through the
  // hub's own request.
  server().edit(kVeteran, [this](test::SavedPlayer& role) {
    auto& cargo = *role.mutable_escort();
    cargo.set_quality(3);
    cargo.set_status(1);
    cargo.set_level(60);
    cargo.set_voyage(1);
    // Starts the voyage its full length and 5 seconds ago, so it has arrived. A voyage of 30
    // minutes, for example, would have begun 1805 seconds before the server's present time.
    cargo.set_start(server().clock() - int64_t{rules::escortMinutes(3)} * 60 - 5);
    cargo.set_robbed(1);
    cargo.add_robbers("Sable");
  });
  openHub();
  ASSERT_TRUE(waitFor("open_box")) << "an arrived cargo goes straight to its chest";
  shot("escort/chest");
  const uint32_t gold = server().balance(kVeteran, Property::GameCoin);

  // The connection goes while the chest opens: its answer is lost, and the chest closes to be opened again.
  server().delayNext(eMessageEscort_GetReward_C, 20);
  tap("open_box");
  wait(0.5f);
  // Counted before the drop, so that a higher number afterwards means that the client has entered
  // again by itself.
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  wait(2);
  EXPECT_FALSE(shows("btn_ok")) << "nothing was paid";
  ASSERT_TRUE(waitFor("open_box"));
  EXPECT_TRUE(shows("img_close"));
  // The cargo is still out on the server, so the chest can be opened again without a loss.
  EXPECT_EQ(savedCargo().status(), 1u);

  tap("open_box");
  tap("open_box");  // a second click while the chest opens does nothing
  wait(2);
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_ok"));
  shot("escort/prize");
  // The two quick taps above add one request to the lost one. A third would mean that the second
  // tap was sent as well.
  EXPECT_EQ(server().countRequests(eMessageEscort_GetReward_C), 2) << "the lost one and this one";
  EXPECT_GT(server().balance(kVeteran, Property::GameCoin), gold);
  EXPECT_TRUE(showsText("Sable"));
  press("btn_ok");
  // Status 1 stands for a cargo that is out or not yet collected; taking the prize sets it back to
  // 0.
  EXPECT_EQ(savedCargo().status(), 0u);
}

TEST_F(EscortJourney, TheIntroPlaysOnceInPerspectiveAndHoldsEveryTouch) {
  enterAs();
  // The intro belongs to the moment when the feature opens, so the notice is pushed first and the
  // hub opened after it. Without the push the hub would open without an intro.
  msg::role::MessageNotifyOpenSystem opened;
  opened.add_systemid(static_cast<uint32_t>(ViewFunc::Escort));
  server().push(opened);
  waitForAnswers();
  settle();
  openHub();
  ASSERT_EQ(findEvery<EscortIntro>().size(), 1u);
  wait(12);
  shot("escort/intro");
  // The checks below reach the parts by their place among the children: the first child carries
  // the sky, the second is the tilted plane with the crawl. Reordering the intro's children breaks
  // them.
  const auto* intro = findEvery<EscortIntro>().front();
  // The starry sky itself, not a band that carries on its edge, reaches the sides of the widest window held.
  const Size launched = engine::director().getFrameSize();
  // This window is 2.5 times as wide as high. The step after the change lets the layout follow,
  // and the old size is restored before the test goes on.
  resize({1600, 640});
  step();
  const Node* sky = intro->getChildren().at(0)->getChildren().at(0);
  const Rect shown = engine::director().getVisibleRect();
  EXPECT_LE(sky->getWorldBoundingBox().getMinX(), shown.getMinX());
  EXPECT_GE(sky->getWorldBoundingBox().getMaxX(), shown.getMaxX());
  resize(launched);
  step();
  EXPECT_FLOAT_EQ(intro->getChildren().at(1)->getTilt(), -70) << "the crawl lies on a plane tilted away";
  // Every line of the story fits the crawl's width: none wraps and leaves a word alone on the next.
  const Node* crawl = intro->getChildren().at(1)->getChildren().at(0);
  const auto* story = dynamic_cast<const lumo::Label*>(crawl->getChildren().at(0).get());
  ASSERT_NE(story, nullptr);
  // The text has one line more than it has line breaks. With 12 breaks there are 13 lines, so the
  // label has to be 650 high; one wrapped line would make it 700.
  const auto lines = std::ranges::count(story->getString(), '\n') + 1;
  EXPECT_FLOAT_EQ(story->getContentSize().height, 50.f * static_cast<float>(lines)) << story->getString();
  // Together with the 12 seconds above, the intro gets about 39 seconds to play out. As it holds
  // every touch, the hub's button is pressed after that.
  wait(27);
  EXPECT_TRUE(findEvery<EscortIntro>().empty()) << "it removes itself at its end";
  press("btn_record");
  EXPECT_TRUE(waitForPanel(PanelType::EscortRecordList)) << "the hub takes touches again";
  press("btn_close");
  // The hub is closed and opened again to show that the intro, once played, does not come back.
  views().getPanel(PanelType::Escort)->hide();
  settle();
  openHub();
  EXPECT_TRUE(findEvery<EscortIntro>().empty()) << "once";
}

TEST_F(EscortJourney, ARobbedCargoIsAvengedWithAFriendsHelpAndAPaidRewardMatchesTheRobbery) {
  enterAs();
  const uint64_t self = player().getRoleID();
  // A raider with the veteran's heroes, against a cargo guarded by the veteran's weakest hero alone.
  const auto veteranSaved = server().player(kVeteran);
  for (const char* account : {"raider", "ally"}) server().createRole(account, account);
  // The raider gets the heroes, formation, items and leader together, since the formation and the
  // leader refer to heroes that have to exist. The feature is added so that the raider may scout
  // and rob.
  server().edit("raider", [&](test::SavedPlayer& role) {
    *role.mutable_heroes() = veteranSaved.heroes();
    *role.mutable_formation() = veteranSaved.formation();
    *role.mutable_items() = veteranSaved.items();
    role.set_leader(veteranSaved.leader());
    role.add_features(static_cast<uint32_t>(ViewFunc::Escort));
  });
  server().edit("ally",
                [&](test::SavedPlayer& role) { (*role.mutable_properties())[3] = veteranSaved.properties().at(3); });
  Raider raider(server(), "raider");
  test::Bot ally(server());
  const uint64_t allyId = ally.enterAs("ally");
  // The power is taken from what the ally's own client received on entering, and is compared
  // further down with the text in the friend list.
  const uint32_t allyPower = ally.got<msg::role::MessageRoleDetailInfo>().role().battlepoint();
  // A friendship needs both sides: the veteran's client invites, and the bot agrees with the
  // veteran's id. Without it the list of helpers would not offer the ally.
  requests::inviteFriend(allyId);
  waitForAnswers();
  msg::social::MessageConfirmInvitationRequest agree;
  agree.set_roleid(self);
  agree.set_result(msg::social::MessageConfirmInvitationRequest::eResult_Agree);
  ASSERT_EQ(ally.send(agree), 0u);

  openHub();
  setOut();
  // The formation is cut down to its last hero, which makes the raid a sure win. It has to hold at
  // least one hero, as its size less one is used as the index.
  server().edit(kVeteran, [](test::SavedPlayer& role) {
    const uint32_t weakest = role.formation(role.formation_size() - 1);
    role.clear_formation();
    role.add_formation(weakest);
  });
  ASSERT_TRUE(raider.rob(self));
  settle();
  // The client has not asked for anything since the robbery, so the number came with the server's
  // own notice.
  EXPECT_EQ(escort().getRobbedTimes(), 1u) << "the owner hears of it at once";
  const auto* marks = find<lumo::RepeatImage>("robed_times");
  ASSERT_NE(marks, nullptr);
  shot("escort/robbed");

  press("btn_record");
  ASSERT_TRUE(waitForPanel(PanelType::EscortRecordList));
  EXPECT_TRUE(shows("escorting")) << "no revenge while the cargo is at sea";
  EXPECT_FALSE(shows("btn_revenge"));
  press("btn_close");

  // The quality decides the length of the voyage, so the time to pass is worked out from the cargo
  // that sailed.
  passTime(int64_t{rules::escortMinutes(escort().getQuality())} * 60);
  ASSERT_TRUE(waitFor("open_box")) << "the arrived cargo's chest opens by itself";
  tap("open_box");
  wait(2);
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_ok"));
  EXPECT_TRUE(showsText("raider"));
  shot("escort/prize_robbed");
  press("btn_ok");
  // The prize has to be taken before the revenge: the records offer it once no cargo is at sea.
  EXPECT_TRUE(shows("btn_rob")) << "the prize's OK leads back to the hub";

  press("btn_record");
  ASSERT_TRUE(waitForPanel(PanelType::EscortRecordList));
  ASSERT_TRUE(waitFor("btn_help"));
  shot("escort/records_revenge");
  press("btn_help");
  ASSERT_TRUE(waitForPanel(PanelType::EscortFriendList));
  ASSERT_TRUE(showsText("ally"));
  ASSERT_GT(allyPower, 0u);
  EXPECT_TRUE(showsText(std::to_string(allyPower))) << "the helper's power, as his own town shows it";
  shot("escort/friends_helper");
  tapText("ally");
  waitForAnswers();
  // Reads the revenge requests that the server received. One tap on the friend has to give one
  // request, naming the raider as the robber and the ally as the helper.
  const auto asked = server().requests<battle::MessageRevengeRequest>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().robber(), raider.id);
  EXPECT_EQ(asked.front().helper(), allyId);
  EXPECT_EQ(escort().getHelper(), 0u) << "the revenge's helper is not the cargo's guard";
}

TEST_F(EscortJourney, ADroppedConnectionDuringTheVoyageComesBackToIt) {
  enterAs();
  openHub();
  setOut();
  server().drop();
  // Gives the client time to notice the cut and to enter again before the clock is moved.
  wait(5);
  waitForAnswers();
  passTime(60);
  EXPECT_EQ(savedCargo().status(), 1u);
  ASSERT_TRUE(waitFor("text_countdown"));
  std::string left;
  // The text is compared with the client's countdown after a further minute, so a label frozen at
  // the moment of the cut would fail.
  ASSERT_TRUE(escort().countdown(left));
  EXPECT_EQ(text("text_countdown"), left);
  press("btn_back");
  ASSERT_TRUE(waitFor("btn_rob"));
  EXPECT_EQ(text("btn_escort"), "At Sea");
}

TEST_F(EscortJourney, EachRequestRefusedOnceLeavesItsButtonUsable) {
  enterAs();
  openHub();
  press("btn_escort");
  ASSERT_TRUE(waitFor("btn_fresh"));

  // The pattern of this test: one refusal is set up, the button is used, nothing may have changed,
  // and the same button is used again. A button left disabled by the refusal would not send the
  // second request.
  server().refuseNext(eMessageEscort_RefreshCargo_C, msg::escort::eErrorcodeEscort_InnerError);
  press("btn_fresh");
  EXPECT_EQ(escort().getRefreshTimes(), 0u) << "nothing was refreshed";
  press("btn_fresh");
  EXPECT_EQ(server().countRequests(eMessageEscort_RefreshCargo_C), 2);
  EXPECT_EQ(escort().getRefreshTimes(), 1u);

  server().refuseNext(eMessageEscort_Inspire_C, msg::escort::eErrorcodeEscort_NotOpen10);
  // The inspiration asks for confirmation first, so both tries take two presses, and the request
  // goes out at btn_positive.
  press("btn_inspire");
  press("btn_positive");
  press("btn_inspire");
  press("btn_positive");
  EXPECT_EQ(server().countRequests(eMessageEscort_Inspire_C), 2) << "the purchase can be tried again";

  press("btn_escort");
  ASSERT_TRUE(waitFor("text_countdown"));
  press("btn_back");
  server().refuseNext(eMessageEscort_Detect_C, msg::escort::eErrorcodeEscort_GameCoinNotEnough);
  press("btn_rob");
  ASSERT_TRUE(waitForPanel(PanelType::EscortDetect));
  press("btn_detect");
  // The list is empty because this role has not scouted before; the refused scouting must not fill
  // it.
  EXPECT_TRUE(escort().getCargoList().empty());
  press("btn_detect");
  EXPECT_FALSE(escort().getCargoList().empty());
  press("btn_back");

  passTime(int64_t{rules::escortMinutes(escort().getQuality())} * 60);
  ASSERT_TRUE(waitFor("open_box"));
  // Set up after the voyage has ended and the chest shows, so that it meets the request sent by
  // opening the chest.
  server().refuseNext(eMessageEscort_GetReward_C, msg::escort::eErrorcodeEscort_BagNotEnough);
  tap("open_box");
  wait(2);
  waitForAnswers();
  EXPECT_FALSE(shows("btn_ok")) << "no prize for a refused reward";
  ASSERT_TRUE(waitFor("img_close")) << "the chest closes again";
  shot("escort/refused_reward");
  tap("open_box");
  wait(2);
  waitForAnswers();
  EXPECT_TRUE(waitFor("btn_ok"));
}

TEST_F(EscortJourney, TwoQuickTapsOnAPaidButtonPayOnce) {
  enterAs();
  openHub();
  press("btn_escort");
  ASSERT_TRUE(waitFor("btn_fresh"));
  // The second tap comes while the first answer is on its way, before the busy indicator shows.
  server().delayNext(eMessageEscort_RefreshCargo_C, 1);
  tap("btn_fresh");
  tap("btn_fresh");
  waitForAnswers();
  settle();
  EXPECT_EQ(server().countRequests(eMessageEscort_RefreshCargo_C), 1);
  EXPECT_EQ(escort().getRefreshTimes(), 1u);
  press("btn_fresh");
  EXPECT_EQ(server().countRequests(eMessageEscort_RefreshCargo_C), 2) << "the button works again once answered";

  press("btn_back");
  press("btn_rob");
  ASSERT_TRUE(waitForPanel(PanelType::EscortDetect));
  const uint32_t coins = server().balance(kVeteran, Property::GameCoin);
  server().delayNext(eMessageEscort_Detect_C, 1);
  tap("btn_detect");
  tap("btn_detect");
  waitForAnswers();
  settle();
  EXPECT_EQ(server().countRequests(eMessageEscort_Detect_C), 1);
  // The gold spent equals the price of the first scouting, number 0. Had both taps been paid, the
  // difference would be larger.
  EXPECT_EQ(coins - server().balance(kVeteran, Property::GameCoin), static_cast<uint32_t>(rules::cargoDetectPrice(0)));
}

TEST_F(EscortJourney, ADoubleTapPaysOnceThoughTheFirstAnswerComesBetweenItsTouches) {
  enterAs();
  openHub();
  press("btn_escort");
  ASSERT_TRUE(waitFor("btn_fresh"));
  tap("btn_fresh");
  // The answer is already there when the second tap comes, so a button that is locked just until
  // its answer would send again. The short limit keeps the two taps close enough to be one double
  // tap.
  ASSERT_TRUE(waitUntil([this] { return escort().getRefreshTimes() == 1; }, 0.2f)) << "answered at once";
  tap("btn_fresh");
  waitForAnswers();
  settle();
  EXPECT_EQ(server().countRequests(eMessageEscort_RefreshCargo_C), 1);
  EXPECT_EQ(savedCargo().quality(), escort().getQuality());

  press("btn_back");
  press("btn_rob");
  ASSERT_TRUE(waitForPanel(PanelType::EscortDetect));
  const uint32_t coins = server().balance(kVeteran, Property::GameCoin);
  tap("btn_detect");
  // The count tells that the server has received the request. The next wait, on the client's list
  // of open requests, lets the answer arrive as well before the second tap.
  ASSERT_TRUE(waitUntil([this] { return server().countRequests(eMessageEscort_Detect_C) == 1; }, 0.2f));
  waitUntil([] { return SocketComm::getInstance()->getWaitingRequests().empty(); }, 0.2f);
  tap("btn_detect");
  waitForAnswers();
  settle();
  EXPECT_EQ(server().countRequests(eMessageEscort_Detect_C), 1);
  EXPECT_EQ(coins - server().balance(kVeteran, Property::GameCoin), static_cast<uint32_t>(rules::cargoDetectPrice(0)));
}

TEST_F(EscortJourney, TheRefreshTheVoyageAndThePrizeShowTheOneCargoThatTheServerHolds) {
  enterAs();
  openHub();
  press("btn_escort");
  ASSERT_TRUE(waitFor("btn_fresh"));
  // Each refresh comes while the result of the one before still plays.
  for (int refresh = 0; refresh < 4; ++refresh) {
    tap("btn_fresh");
    wait(0.5f);
  }
  waitForAnswers();
  settle();
  ASSERT_EQ(server().countRequests(eMessageEscort_RefreshCargo_C), 4);
  // The quality saved after the last refresh is the measure for everything below: the time shown,
  // the marked card, the ship drawn, the length of the voyage and the prize.
  const uint32_t quality = savedCargo().quality();
  const std::string atSea = std::to_string(rules::escortMinutes(quality)) + " minutes at sea";
  EXPECT_EQ(text("escort_time"), atSea);
  for (const FreshShipCell* cell : findEvery<FreshShipCell>()) {
    // Holds in both directions: the cargo's card has the frame and the other cards have none.
    // std::cmp_equal compares the numbers correctly even if one is signed and the other is not.
    EXPECT_EQ(find("ship_selected", cell) != nullptr, std::cmp_equal(cell->getQuality(), quality))
        << "the frame is on the cargo, quality " << quality << ", not on " << cell->getQuality();
  }

  press("btn_escort");
  ASSERT_TRUE(waitFor("text_countdown"));
  EXPECT_EQ(savedCargo().quality(), quality);
  int ships = 0;
  // The panel has other images too, so the ships are picked out by their id. The counter guards
  // against a loop that found none and so checked nothing. Quality 3, for example, has to draw
  // "escort/ship03.png".
  for (const lumo::Image* ship : findEvery<lumo::Image>(views().getPanel(PanelType::Escort))) {
    if (ship->getId() != "img_ship") continue;
    ++ships;
    EXPECT_EQ(ship->getSource(), "escort/ship0" + std::to_string(quality) + ".png");
  }
  EXPECT_GT(ships, 0) << "the voyage draws its ship";
  EXPECT_NEAR(static_cast<double>(escort().getEscrotRemainTime()), rules::escortMinutes(quality) * 60.0, 5)
      << "it sails for the minutes of its own quality";

  // Five seconds more than the voyage, which covers the tolerance allowed above.
  passTime(int64_t{rules::escortMinutes(quality)} * 60 + 5);
  ASSERT_TRUE(waitFor("open_box"));
  tap("open_box");
  wait(2);
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_ok"));
  EXPECT_EQ(escort().getPrizeQuality(), quality) << "the prize is that of the cargo that sailed";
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
  // The first button named btn is one of the ships; its parent is the cell that moves along the
  // lane. The position is copied before the time passes, so the two can be compared.
  const Node* ship = find("btn")->getParent();
  const Vec2 before = ship->getPosition();
  passTime(20);
  EXPECT_NE(ship->getPosition(), before) << "the ships sail on along their lanes";
  press("btn");
  ASSERT_TRUE(waitForPanel(PanelType::EscortFormation));
  shot("escort/formation");
  press("btn_back");

  // At the day's limit the hub refuses to rob.
  const int limit = EscortInfo::getCanRobTimes();
  // The day's count of robberies is written straight into the save, as if the limit had been used
  // up. With a limit of 5 the hub then has to show "0/5".
  server().edit(kVeteran, [limit](test::SavedPlayer& role) {
    (*role.mutable_daily())[server::dailyKey(server::kCargoRobs)] = static_cast<uint32_t>(limit);
  });
  press("btn_back");
  views().getPanel(PanelType::Escort)->hide();
  settle();
  // Clearing this flag makes the hub ask the server again; otherwise it would go on showing the
  // number from before the edit.
  escort().setUpdateStatus(false);  // as after a new login: the hub asks again
  openHub();
  EXPECT_EQ(text("rob_text"), "0/" + std::to_string(limit));
  press("btn_rob");
  EXPECT_FALSE(isOpen(PanelType::EscortDetect));
  EXPECT_TRUE(showsText("No robberies are left today."));
}

TEST_F(EscortJourney, ScoutedShipsCanEachBeTappedAndStandClearOfTheControlsAndOfEachOther) {
  enterAs();
  openHub();
  press("btn_rob");
  ASSERT_TRUE(waitForPanel(PanelType::EscortDetect));
  const Node* sea = views().getPanel(PanelType::EscortDetect);
  // Scouting is paid in gold, and the bar says how much there is.
  const std::vector<WealthLayer*> bars = findEvery<WealthLayer>(sea);
  ASSERT_EQ(bars.size(), 1u);
  ASSERT_TRUE(find("box_coin", bars[0]) && find("box_cash", bars[0]));
  press("btn_detect");
  const auto& cargos = escort().getCargoList();
  ASSERT_EQ(cargos.size(), 5u) << "a ship on every lane";
  // Indexed like the cargo list: the tag of a ship's button is the index of its cargo. The count
  // of nulls below makes sure that each cargo has found its button before the pointers are used.
  std::vector<lumo::Widget*> ships(cargos.size());
  for (lumo::Button* button : findEvery<lumo::Button>(find("ship_list"))) {
    // Other buttons in the list can carry other ids or a negative tag, so both are checked before
    // the tag is used as an index.
    if (button->getId() == "btn" && button->getTag() >= 0 && std::cmp_less(button->getTag(), ships.size()))
      ships[static_cast<size_t>(button->getTag())] = button;
  }
  ASSERT_EQ(std::ranges::count(ships, nullptr), 0);

  // Each ship, where it sails now, takes its own tap and shows its own owner.
  for (size_t index = 0; index < ships.size(); ++index) {
    tap(ships[index]);
    waitForAnswers();
    settle();
    ASSERT_TRUE(waitForPanel(PanelType::EscortFormation)) << index;
    // A ship covered by its neighbour would let the neighbour take the tap, and the panel would
    // show another owner's name.
    EXPECT_EQ(text("label_name"), cargos.at(index)->getName()) << index;
    press("btn_back");
  }

  // Anywhere on its lane, bobbing on the waves, a ship stays in the window, under the title bar and clear of every
  // control; and ships at one point of their voyages leave each other's level and marks in sight.
  std::vector<Rect> controls;
  for (const char* id : {"btn_detect", "box_cost", "box_rob_times", "btn_record", "btn_back"})
    controls.push_back(find(id)->getWorldBoundingBox());
  // The countdown is measured by its parent, so that the whole box around the label counts and not
  // just the text.
  controls.push_back(find("count_down")->getParent()->getWorldBoundingBox());
  controls.push_back(find("box_coin", bars[0])->getWorldBoundingBox());
  controls.push_back(find("box_cash", bars[0])->getWorldBoundingBox());
  const Size window = engine::director().getWinSize();
  // The usable area is the window without the title bar at the top. As y grows upwards, taking the
  // band off the height leaves the origin at 0.
  const Rect room(0, 0, window.width, window.height - BasePanel::kTitleBand);
  constexpr float kBob = 4;
  // Twenty points from 0 to 0.95 of the voyage; step 5, for example, puts the ships a quarter of
  // the way along. The ships are placed by hand, and the game is not run on in between, so they
  // stay where they were put.
  for (int step = 0; step < 20; ++step) {
    const float progress = static_cast<float>(step) / 20;
    // The ships are moved together before the first is measured, because the comparison of two
    // ships is meant for the same point of their voyages.
    for (size_t index = 0; index < ships.size(); ++index) {
      const auto [start, end] = EscortDetect::calPos(static_cast<int>(index));
      ships[index]->getParent()->setPosition(start + (end - start) * progress);
    }
    for (size_t index = 0; index < ships.size(); ++index) {
      SCOPED_TRACE(testing::Message() << "ship " << index << " at " << progress);
      Rect ship = ships[index]->getParent()->getWorldBoundingBox();
      // The bobbing is added on both sides: a box from 100 with a height of 60 becomes one from 96
      // to 164.
      ship.origin.y -= kBob;
      ship.size.height += 2 * kBob;
      // For an upright box, two opposite corners inside the room mean that the whole box is
      // inside.
      EXPECT_TRUE(room.containsPoint(ship.origin) && room.containsPoint(ship.origin + ship.size.toVec2()));
      for (const Rect& control : controls) EXPECT_FALSE(ship.intersectsRect(control)) << control.origin.x;
      for (size_t other = 0; other < ships.size(); ++other) {
        if (other == index) continue;
        // The level and the marks of a ship have to be clear of the picture, level and marks of
        // the others. The pictures themselves may overlap.
        for (const char* id : {"level", "robed_times"}) {
          const Rect mine = find(id, ships[index])->getWorldBoundingBox();
          for (const char* theirs : {"img_ship", "level", "robed_times"})
            EXPECT_FALSE(mine.intersectsRect(find(theirs, ships[other])->getWorldBoundingBox()))
                << id << " under " << theirs << " of ship " << other;
        }
      }
    }
  }
}

TEST_F(EscortJourney, AFoundCargoIsRobbedByTouchesAndItsOwnerKeepsTheRecord) {
  // Sable sails first, so her cargo is the first that the scouting finds.
  server().createRole("sable", "Sable");
  server().edit("sable", [](test::SavedPlayer& role) { role.add_features(static_cast<uint32_t>(ViewFunc::Escort)); });
  test::Bot sable(server());
  const uint64_t sableId = sable.enterAs("sable");
  // Sable needs the feature before she can start a voyage, and she starts it before the veteran
  // scouts, so that the scouting has a real cargo to find.
  ASSERT_EQ(sable.send(eMessageEscort_StartEscort_C), 0u);

  enterAs();
  const uint64_t self = player().getRoleID();
  openHub();
  const int limit = EscortInfo::getCanRobTimes();
  ASSERT_GT(limit, 0);
  EXPECT_EQ(text("rob_text"), std::to_string(limit) + "/" + std::to_string(limit));
  press("btn_rob");
  ASSERT_TRUE(waitForPanel(PanelType::EscortDetect));
  press("btn_detect");
  ASSERT_FALSE(escort().getCargoList().empty());
  ASSERT_EQ(escort().getCargoList().front()->getID(), sableId) << "real cargos come first";
  lumo::Widget* ship = nullptr;
  for (lumo::Button* button : findEvery<lumo::Button>(find("ship_list"))) {
    // Tag 0 is the first cargo of the list, which the line above has shown to be hers.
    if (button->getId() == "btn" && button->getTag() == 0) ship = button;
  }
  ASSERT_TRUE(ship);
  tap(ship);
  waitForAnswers();
  settle();
  ASSERT_TRUE(waitForPanel(PanelType::EscortFormation));
  EXPECT_EQ(text("label_name"), "Sable");
  tap("btn_rob");

  // The battle loads in two stages: first its scene has to be the running one, then the manager
  // has to exist and be running. The speed below can be set after that.
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }, 30))
      << describe();
  ASSERT_TRUE(waitUntil([] { return BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30));
  EXPECT_EQ(BattleMgr::getInstance()->getBattleType(), EnumBattleType::EscortRob);
  BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
  // The limit is long because the battle is really fought out, though at the highest speed.
  ASSERT_TRUE(waitFor("btnQuit", 400)) << describe();
  wait(2);
  ASSERT_TRUE(dynamic_cast<ResultWinRobPanel*>(views().getTopPanel())) << "the veteran outfights a new captain";
  shot("escort/rob_won");
  tap("btnQuit");
  ASSERT_TRUE(waitForPanel(PanelType::Escort, 10));
  waitForAnswers();
  settle();
  EXPECT_EQ(text("rob_text"), std::to_string(limit - 1) + "/" + std::to_string(limit)) << "one rob fewer is left";
  // The hub shows the robberies left and the client counts those made: with a limit of 5 the text
  // is "4/5" and the count 1.
  EXPECT_EQ(escort().getRobTimes(), 1u);

  // The owner heard of it, and her records name the robber.
  sable.poll();
  // The notice reached her without a request, so the bot has to poll for it; the records are asked
  // for after that.
  EXPECT_EQ(sable.got<msg::escort::MessageNotifyRobbedTimes>().times(), 1u);
  ASSERT_EQ(sable.send(eMessageEscort_GetRobRecord_C), 0u);
  const auto records = sable.got<msg::escort::MessageGetRobRecordResponse>();
  ASSERT_EQ(records.records_size(), 1);
  EXPECT_EQ(records.records(0).id(), self);
  EXPECT_EQ(records.records(0).result(), 1u) << "the robber won";
}

TEST_F(EscortJourney, TheTwoPanelsThatNoScreenOpensOpenByTheirNamesAndShowTheirShips) {
  enterAs();
  for (const char* name : {"RobInfo", "EscortShow"}) {
    // The name is looked up among the registered views, and the id found there opens the panel.
    // Scenes are registered in the same place, so it is checked that this is not one.
    const ViewMgr::Registered* view = views().findRegistered(name);
    ASSERT_TRUE(view && !view->isScene) << name << " is the name that opens it";
    open(static_cast<PanelType>(view->id));
    settle();
    EXPECT_TRUE(views().getPanel(static_cast<PanelType>(view->id))) << name;
  }
  ASSERT_TRUE(views().getPanel<RobInfo>(PanelType::RobInfo));
  ASSERT_TRUE(views().getPanel<EscortShow>(PanelType::EscortShow));
  shot("escort/show");
  // EscortShow was opened last and lies on top. Going back closes it and brings RobInfo into view
  // for the next picture and press.
  tap("btn_back");
  settle();
  shot("escort/rob_info");
  press("btn_record");
}

TEST_F(EscortJourney, AHubWhoseCargoIsLostToACutFillsOnceTheConnectionIsBack) {
  enterAs();
  // Without this the hub could draw itself from data it already has, and there would be no request
  // to lose.
  escort().setUpdateStatus(false);  // as on the first opening of the day
  server().delayNext(eMessageEscort_GetEscortInfo_C, 20);
  open(PanelType::Escort);
  ASSERT_TRUE(waitForPanel(PanelType::Escort));
  wait(0.5f);
  // As with the chest, the entries are counted before the drop, so the wait below ends when the
  // client has entered anew.
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  // The button appears once the cargo is known, so it stands for a hub that has asked again after
  // the lost answer.
  EXPECT_TRUE(waitFor("btn_escort", 10)) << "the hub fills: " << describe();
}

/// The escort at the shapes where its message was seen over its ships, and at the design's own.
class EscortMessages : public EscortJourney, public testing::WithParamInterface<engine::Size> {
 protected:
  // The window's size is the test's parameter and is handed to the journey at construction, so the
  // game starts at that shape instead of being resized.
  EscortMessages() : EscortJourney(GetParam()) {}

  /// Where each ship that shows stands: its picture, its level and its marks.
  std::vector<engine::Rect> shipsShown() {
    std::vector<engine::Rect> ships;
    // The picture has to be there for a ship to count; the level and the marks may be absent and
    // widen the box where they show. A ship of 100 by 60 with marks 10 above it gives a box 70
    // high plus the marks' own height.
    for (lumo::Widget* picture : findAll("img_ship")) {
      const engine::Node* cell = picture->getParent();
      if (!cell) continue;
      engine::Rect box = worldBox(*picture);
      for (const char* part : {"level", "robed_times"}) {
        if (const lumo::Widget* shown = find(part, cell)) box = box.unionWith(worldBox(*shown));
      }
      ships.push_back(box);
    }
    return ships;
  }

  /// Plays on while the message shows, and fails on a frame where it lies over a ship.
  void expectTheMessageClearOfEveryShip(const std::string& where) {
    // The check is made before each step, so the first frame of the message counts as well. It
    // ends when no message shows, or after 400 frames. A count of 0 means that there was none to
    // check, which fails rather than passing unnoticed.
    int frames = 0;
    for (; frames < 400; ++frames) {
      const std::vector<ToastView*> toasts = findEvery<ToastView>();
      if (toasts.empty()) break;
      const engine::Rect message = worldBox(*toasts.front());
      for (const engine::Rect& ship : shipsShown()) {
        // Ends this helper at the first overlap, so one bad placement is reported once and not
        // again for each following frame.
        ASSERT_FALSE(meets(message, ship, 0)) << where << ": at frame " << frames << " the message lies over a ship";
      }
      step();
    }
    EXPECT_GT(frames, 0) << where << ": no message showed";
  }
};

TEST_P(EscortMessages, TheMessageKeepsClearOfEveryShipAtSea) {
  enterAs();
  openHub();
  // The day's voyages are used up, as the server says; another start goes through.
  server().refuseNext(eMessageEscort_StartEscort_C, msg::escort::eErrorcodeEscort_EscortTimesLimit);
  press("btn_escort");
  ASSERT_TRUE(waitFor("btn_fresh"));
  // Tapped and not pressed, since press would wait and settle while the message plays. The second
  // tap has to start the voyage with the message still on the screen.
  tap("btn_escort");
  ASSERT_TRUE(waitForText("You have no attempts left today."));
  tap("btn_escort");
  ASSERT_TRUE(waitFor("text_countdown"));
  // Without a ship on the screen the check that follows would hold for any message.
  ASSERT_FALSE(shipsShown().empty()) << "the voyage draws the own ship";
  expectTheMessageClearOfEveryShip("the voyage");

  // The scouted ships sail on while a message shows over their sea.
  tap("btn_back");
  settle();
  openHub();
  press("btn_rob");
  ASSERT_TRUE(waitForPanel(PanelType::EscortDetect));
  press("btn_detect");
  ASSERT_GT(shipsShown().size(), 1u);
  // Three messages one after the other meet the ships at different points of their lanes.
  for (int message = 0; message < 3; ++message) {
    ToastView::Toast("No robberies are left today.");
    expectTheMessageClearOfEveryShip("the sea, message " + std::to_string(message + 1));
    wait(1);
  }
}

// Runs the test once for each of the six shapes, from the wide 2960 by 1440 down to the 4:3 of
// 1024 by 768.
INSTANTIATE_TEST_SUITE_P(Escort, EscortMessages,
                         testing::Values(engine::Size{2960, 1440}, engine::Size{1920, 1200}, engine::Size{2340, 1080},
                                         engine::Size{2400, 1080}, engine::Size{1136, 640}, engine::Size{1024, 768}),
                         [](const testing::TestParamInfo<engine::Size>& shape) {
                           // The sizes are made whole numbers because a test's name may hold no
                           // decimal point; the first case is named 2960x1440.
                           return std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                  std::to_string(static_cast<int>(shape.param.height));
                         });

}  // namespace
}  // namespace velmora
