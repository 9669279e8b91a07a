/*
 * Plays the tower against a test server through bots and checks its answers on climbing, floor
 * lists, the daily reward, hosting a floor and robbing a host. The fixture logs the veteran in; a
 * test opens a battle with a request, runs the dealt battle in a local simulation, reports the
 * outcome and then asks for the new state. Order counts, as a floor must be won before it can be
 * hosted. Time passes when a test moves the server's clock. The rules for pay and power are also
 * called directly, without a server.
 */
#include <gmock/gmock.h>

#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/rules/TowerRules.h"
#include "battle.pb.h"
#include "quest.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"
#include "tower.pb.h"

namespace {

using namespace velmora;
namespace tower = msg::tower;
namespace battle = msg::battle;

class Tower : public testing::Test {
 protected:
  // The server and the bot are members, so both exist before this body runs. The clock is set
  // before the login, which gives the session a fixed start from which the tests count minutes and
  // days.
  Tower() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.setClock(1'800'000'000);
    bot.enterAs("veteran");
  }
  ~Tower() override { CfgMgr::destroy(); }

  // Asks afresh on each call, so a test sees the state after its last step. EXPECT is used because
  // an ASSERT returns without a value, which does not compile in a function that must return one.
  tower::MessageGetTowerInfoResponse info() {
    EXPECT_EQ(bot.send(eMessageTower_TowerInfo_C), 0u);
    return bot.got<tower::MessageGetTowerInfoResponse>();
  }

  // Hands the server's code back unchecked, since the tests expect refusals here as well as 0.
  // After a 0 the dealt battle is in the inbox for fightOut(), which builds its simulation from
  // that reply.
  uint32_t enter(uint32_t floor) {
    battle::MessageEnterTowerLevelRequest request;
    request.set_floor(floor);
    return bot.send(request);
  }

  /// Fights the dealt floor with auto fight on and reports it; gives the answer.
  battle::MessageBattleResultResponse fightOut() {
    const auto dealt = bot.got<battle::MessageEnterTowerLevelResponse>();
    BattleEntry entry{.type = EnumBattleType::Tower, .zoneId = dealt.level()};
    entry.read(dealt);
    BattleSimulation fought;
    EXPECT_TRUE(fought.load(entry));
    fought.setAutoFight(true);
    EXPECT_TRUE(fought.runToEnd());
    battle::MessageBattleResultRequest report;
    report.set_levelid(dealt.level());
    // The cast carries the bare number over, so the simulation's results and those of the protocol
    // must keep the same numbering.
    report.set_result(static_cast<battle::BattleResult>(fought.getResult()));
    report.set_grade(fought.calcResultStar());
    for (const auto& [index, casters] : fought.getOrders()) {
      auto& order = *report.add_orders();
      order.set_index(index);
      for (const uint32_t caster : casters) order.add_orderlist(caster);
    }
    EXPECT_EQ(bot.send(report), 0u);
    return bot.got<battle::MessageBattleResultResponse>();
  }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(Tower, FloorsAreWonOneAtATimeAndPayOnceWhenFirstWon) {
  constexpr uint32_t kClimber = 1501;  ///< an achievement: the fifth floor reached
  ASSERT_EQ(bot.send(eMessageQuest_GetQuestList_C), 0u);
  // The floor named is the next one to fight, not the last one won: 1 for a role without a win,
  // and 2 once the first floor is won.
  EXPECT_EQ(info().floor(), 1u);
  EXPECT_EQ(enter(2), battle::eErrorcodeBattle_CannotFightThisFloor) << "the first floor comes first";
  ASSERT_EQ(enter(1), 0u);
  const auto won = fightOut();
  ASSERT_EQ(won.result(), battle::eBattleResult_Win);
  EXPECT_GT(won.basic_size(), 0);
  const auto climbed = bot.got<msg::quest::MessageQuestProgress>().progress();
  EXPECT_EQ(climbed.questid(), kClimber);
  EXPECT_EQ(climbed.counter(), 1u) << "the highest floor won";
  EXPECT_EQ(info().floor(), 2u);
  EXPECT_EQ(enter(1), battle::eErrorcodeBattle_CannotFightThisFloor) << "a floor is won once";
  EXPECT_EQ(enter(121), battle::eErrorcodeBattle_CannotFightThisFloor);
}

TEST_F(Tower, FloorInfoNamesEveryFloorAskedFor) {
  tower::MessageGetFloorInfoRequest ask;
  ask.set_lowfloor(3);
  ask.set_highfloor(7);
  ASSERT_EQ(bot.send(ask), 0u);
  const auto floors = bot.got<tower::MessageGetFloorInfoResponse>();
  // Both ends of the range count, so 3 to 7 gives 7 - 3 + 1 = 5 floors, listed in rising order.
  ASSERT_EQ(floors.floors_size(), 5);
  for (int index = 0; index < floors.floors_size(); ++index) {
    EXPECT_EQ(floors.floors(index).floor(), 3u + index);
    EXPECT_EQ(floors.floors(index).masterid(), 0u);
  }
  // The low end is still 3, so this range fails for reaching past floor 120. The next one, 8 to 7,
  // lies within the tower and fails for being upside down.
  ask.set_highfloor(121);
  EXPECT_EQ(bot.send(ask), tower::eErrorcodeTower_AreaConfigError);
  ask.set_lowfloor(8);
  ask.set_highfloor(7);
  EXPECT_EQ(bot.send(ask), tower::eErrorcodeTower_AreaConfigError);
}

TEST_F(Tower, TheShaftEndsAtTheHundredAndTwentiethFloorWithItsOwnZoneAndMonsters) {
  server.createRole("nell", "Nell");
  // With 119 floors cleared in the saved role, 120 is the next to fight, which spares the test 119
  // battles.
  server.edit("nell", [](test::SavedPlayer& player) { player.mutable_tower()->set_cleared(119); });
  test::Bot climber(server);
  climber.enterAs("nell");
  battle::MessageEnterTowerLevelRequest top;
  top.set_floor(120);
  ASSERT_EQ(climber.send(top), 0u);
  const auto dealt = climber.got<battle::MessageEnterTowerLevelResponse>();
  EXPECT_EQ(dealt.level(), 50120u);
  BattleEntry entry{.type = EnumBattleType::Tower, .zoneId = dealt.level()};
  entry.read(dealt);
  BattleSimulation fought;
  EXPECT_TRUE(fought.load(entry)) << "every wave of the top floor's zone names monsters that exist";

  tower::MessageGetFloorInfoRequest ask;
  ask.set_lowfloor(1);
  ask.set_highfloor(120);
  ASSERT_EQ(climber.send(ask), 0u);
  EXPECT_EQ(climber.got<tower::MessageGetFloorInfoResponse>().floors_size(), 120);
  tower::MessageGetFloorHostInfoRequest hosts;
  hosts.set_floor(121);
  EXPECT_EQ(climber.send(hosts), tower::eErrorcodeTower_FloorInvalid2) << "there is no floor above the top";
}

TEST_F(Tower, TheDailyRewardFollowsTheFloorWonBeforeTheDayBeganAndIsTakenOnce) {
  EXPECT_EQ(info().hisfloor(), 0u);
  tower::MessageDrawRewardsRequest draw;
  draw.set_area(0);
  EXPECT_EQ(bot.send(draw), tower::eErrorcodeTower_RewardsIsEmpty) << "no floor won yet";
  ASSERT_EQ(enter(1), 0u);
  ASSERT_EQ(fightOut().result(), battle::eBattleResult_Win);
  EXPECT_EQ(info().hisfloor(), 0u) << "not before tomorrow";

  // A step of a whole day lands in the next day whatever hour the clock stood at, so the win of
  // floor 1 now lies before the day began.
  server.setClock(server.clock() + 24 * 3600);
  const auto tomorrow = info();
  EXPECT_EQ(tomorrow.hisfloor(), 1u);
  EXPECT_EQ(tomorrow.gotrewards(), 0u);
  // With one floor won, area 0 can be drawn and area 1 cannot. Asking for area 1 first also shows
  // that a refused draw uses nothing up, as area 0 is still paid afterwards.
  draw.set_area(1);
  EXPECT_EQ(bot.send(draw), tower::eErrorcodeTower_AreaInvalid);
  draw.set_area(0);
  ASSERT_EQ(bot.send(draw), 0u);
  const auto taken = bot.got<tower::MessageDrawRewardsResponse>();
  EXPECT_EQ(taken.gotrewards(), 1u);
  EXPECT_GT(taken.rewards_size(), 0);
  EXPECT_EQ(bot.send(draw), tower::eErrorcodeTower_GotRewards);
  EXPECT_EQ(info().gotrewards(), 1u);
}

TEST_F(Tower, AHostOnAWonFloorHoldsItAndIsPaidWhenTheHostingEnds) {
  tower::MessageStartHostRequest host;
  host.set_floor(1);
  host.set_slot(1);
  EXPECT_EQ(bot.send(host), tower::eErrorcodeTower_CantHostThisFloor) << "not won yet";
  EXPECT_EQ(bot.send(eMessageTower_CancelHost_C), tower::eErrorcodeTower_NotHosting);
  ASSERT_EQ(enter(1), 0u);
  ASSERT_EQ(fightOut().result(), battle::eBattleResult_Win);
  const int slots = cfgRow<TowerCfg>(1)->getPractice_num();
  host.set_slot(static_cast<uint32_t>(slots + 1));
  EXPECT_EQ(bot.send(host), tower::eErrorcodeTower_InvalidSlot);
  host.set_slot(1);
  ASSERT_EQ(bot.send(host), 0u);
  EXPECT_EQ(bot.got<tower::MessageStartHostResponse>().timestamp(), static_cast<uint64_t>(server.clock()));
  EXPECT_EQ(bot.send(host), tower::eErrorcodeTower_HaveHosting);
  EXPECT_EQ(info().hostfloor(), 1u);

  // Another role finds the slot taken and the veteran holding the floor.
  server.createRole("nell", "Nell");
  test::Bot other(server);
  other.enterAs("nell");
  tower::MessageGetFloorHostInfoRequest look;
  look.set_floor(1);
  ASSERT_EQ(other.send(look), 0u);
  const auto first = other.got<tower::MessageGetFloorHostInfoResponse>();
  // Free slots are left out of the list, so a single host makes a list of one however many slots
  // the floor has.
  ASSERT_EQ(first.hostslots_size(), 1);
  EXPECT_EQ(first.masterid(), first.hostslots(0).roleid());
  const uint32_t full = first.hostslots(0).battlepoint();

  const int minutes = cfgRow<TowerCfg>(1)->getPracticetime();
  // The config gives minutes and the clock runs in seconds: the full time is minutes * 60, and
  // minutes * 30 is half of it. The second step of the same size further down brings the hosting
  // to its exact end.
  server.setClock(server.clock() + minutes * 30);  // half the hosting time
  ASSERT_EQ(other.send(look), 0u);
  // The list names the power at the start, which the client lets fall by the time hosted.
  EXPECT_EQ(other.got<tower::MessageGetFloorHostInfoResponse>().hostslots(0).battlepoint(), full);
  tower::MessageGetFloorInfoRequest floors;
  floors.set_lowfloor(1);
  floors.set_highfloor(1);
  ASSERT_EQ(other.send(floors), 0u);
  EXPECT_EQ(other.got<tower::MessageGetFloorInfoResponse>().floors(0).rolename(), "Aren");

  // Its time over, the hosting ends by itself and pays.
  server.setClock(server.clock() + minutes * 30);
  const auto over = info();
  EXPECT_THAT(bot.inboxIds(), testing::Contains(eMessageTower_EndHost_S));
  EXPECT_EQ(over.hostfloor(), 0u);
  ASSERT_EQ(other.send(look), 0u);
  EXPECT_EQ(other.got<tower::MessageGetFloorHostInfoResponse>().hostslots_size(), 0);

  // Stopped early, it pays for the time it lasted and frees the slot.
  ASSERT_EQ(bot.send(host), 0u);
  ASSERT_EQ(bot.send(eMessageTower_CancelHost_C), 0u);
  const auto left = bot.got<tower::MessageCancelHostResponse>();
  EXPECT_EQ(left.floor(), 1u);
  EXPECT_EQ(left.slot(), 1u);
  EXPECT_EQ(info().hostfloor(), 0u);
}

TEST_F(Tower, ARobbedHostLosesHisSlotToTheRobberWhoWaitsBeforeTheNextRob) {
  ASSERT_EQ(enter(1), 0u);
  ASSERT_EQ(fightOut().result(), battle::eBattleResult_Win);
  battle::MessageStartTowerRobRequest rob;
  rob.set_floor(1);
  rob.set_slot(2);
  EXPECT_EQ(bot.send(rob), battle::eErrorcodeBattle_NobodyHosting);

  server.createRole("nell", "Nell");
  server.edit("nell", [](test::SavedPlayer& player) { player.mutable_tower()->set_cleared(1); });
  test::Bot other(server);
  other.enterAs("nell");
  tower::MessageStartHostRequest host;
  host.set_floor(1);
  host.set_slot(2);
  ASSERT_EQ(other.send(host), 0u);

  const int minutes = cfgRow<TowerCfg>(1)->getPracticetime();
  server.setClock(server.clock() + minutes * 15);  // a quarter of the hosting time
  ASSERT_EQ(bot.send(rob), 0u);
  const auto dealt = bot.got<battle::MessageStartTowerRobResponse>();
  // Given a power of 100, the rule's result reads as the percentage of power the host has left.
  // Its second argument is in seconds and its third in minutes.
  EXPECT_EQ(dealt.weaken(), rules::hostedPower(100, minutes * 15, minutes)) << "weakened by the time hosted";
  BattleEntry entry{.type = EnumBattleType::TowerRob, .zoneId = dealt.level()};
  entry.read(dealt);
  BattleSimulation fought;
  ASSERT_TRUE(fought.load(entry));
  fought.setAutoFight(true);
  ASSERT_TRUE(fought.runToEnd());
  battle::MessageBattleResultRequest report;
  report.set_levelid(dealt.level());
  report.set_result(static_cast<battle::BattleResult>(fought.getResult()));
  report.set_grade(fought.calcResultStar());
  for (const auto& [index, casters] : fought.getOrders()) {
    auto& order = *report.add_orders();
    order.set_index(index);
    for (const uint32_t caster : casters) order.add_orderlist(caster);
  }
  ASSERT_EQ(bot.send(report), 0u);
  // Checked with ASSERT, because the steps below hold for a robber who won: he then takes over
  // floor 1, slot 2 without asking to host.
  ASSERT_EQ(fought.getResult(), EnumBattleResult::Win);

  const auto mine = info();
  EXPECT_EQ(mine.hostfloor(), 1u);
  EXPECT_EQ(mine.hostslot(), 2u);
  EXPECT_EQ(mine.robtimes(), 1u);
  EXPECT_EQ(mine.robtimestamp(), static_cast<uint64_t>(server.clock()));
  ASSERT_EQ(other.send(eMessageTower_TowerInfo_C), 0u);
  EXPECT_THAT(other.inboxIds(), testing::Contains(eMessageTower_EndHost_S));
  EXPECT_EQ(other.got<tower::MessageGetTowerInfoResponse>().hostfloor(), 0u);

  // Nell hosts again; the veteran, no longer hosting, must wait or pay.
  host.set_slot(3);
  ASSERT_EQ(other.send(host), 0u);
  rob.set_slot(3);
  // Two reasons to refuse hold here, the veteran's own hosting and the wait after his first rob,
  // as the clock has not moved. The hosting is the one named; once it is cancelled, the same
  // request is refused for the wait.
  EXPECT_EQ(bot.send(rob), battle::eErrorcodeBattle_HostOtherFloor);
  ASSERT_EQ(bot.send(eMessageTower_CancelHost_C), 0u);
  EXPECT_EQ(bot.send(rob), battle::eErrorcodeBattle_TowerRobInCD);
  const uint32_t money = server.balance("veteran", PropertyTypeEnum::Money);
  ASSERT_EQ(bot.send(eMessageTower_ClearRobCD_C), 0u);
  EXPECT_EQ(server.balance("veteran", PropertyTypeEnum::Money),
            money - bot.got<tower::MessageClearRobCDResponse>().price());
  EXPECT_EQ(bot.send(eMessageTower_ClearRobCD_C), tower::eErrorcodeTower_DontClearTowerCD);
  // Accepted at the same clock time as the refusal above, so it is the payment and not the passing
  // of time that ended the wait.
  EXPECT_EQ(bot.send(rob), 0u);
}

TEST(TowerRules, HostingPaysByFullPeriodsAndPowerFallsToAHundredth) {
  const int reward[] = {3, 5001, 2, 30};
  // The third number is the pay for a full period and the fourth the period in minutes. So 29
  // minutes pay 0, 30 pay 2, and 61 hold two full periods and pay 2 * 2 = 4. A period of 0, or a
  // row too short to name one, pays nothing.
  EXPECT_EQ(rules::hostingPaid(reward, 29 * 60), 0u);
  EXPECT_EQ(rules::hostingPaid(reward, 30 * 60), 2u);
  EXPECT_EQ(rules::hostingPaid(reward, 61 * 60), 4u);
  const int noPeriod[] = {3, 5001, 2, 0};
  EXPECT_EQ(rules::hostingPaid(noPeriod, 3600), 0u);
  EXPECT_EQ(rules::hostingPaid(std::span<const int>(reward, 3), 3600), 0u);
  // Half of the 60 minutes leaves half of 10000. Past the end the power rests at a hundredth,
  // 10000 / 100 = 100, and for 50, whose hundredth is less than one, the result is still 1.
  EXPECT_EQ(rules::hostedPower(10000, 30 * 60, 60), 5000u);
  EXPECT_EQ(rules::hostedPower(10000, 90 * 60, 60), 100u);
  EXPECT_EQ(rules::hostedPower(50, 3600, 60), 1u);
  EXPECT_EQ(rules::hostedPower(10000, 600, 0), 10000u) << "no hosting time: no fall";
}

}  // namespace

// Names from an unnamed namespace stay visible in the rest of the same source file, so the fixture
// and the message aliases serve here too.
TEST_F(Tower, TheLatestWinnerOfTheFloorToFightIsNamedBeforeTheTownsfolkWhoPassedIt) {
  ASSERT_EQ(enter(1), 0u);
  ASSERT_EQ(fightOut().result(), battle::eBattleResult_Win);
  const auto own = info();
  // His own floor to fight is now 2. Nell below still has floor 1 before her, so her list holds
  // the veteran's win and then three townsfolk, four in all.
  ASSERT_EQ(own.recentlist_size(), 3) << "the veteran is not shown his own win, only the townsfolk past floor 2";
  EXPECT_EQ(own.recentlist(0).roleid(), 9'000'000'001u);

  server.createRole("nell", "Nell");
  test::Bot nell(server);
  nell.enterAs("nell");
  ASSERT_EQ(nell.send(eMessageTower_TowerInfo_C), 0u);
  const auto recent = nell.got<tower::MessageGetTowerInfoResponse>().recentlist();
  ASSERT_EQ(recent.size(), 4);
  EXPECT_EQ(recent.Get(0).roleid(), server.player("veteran").id());
  EXPECT_EQ(recent.Get(0).heroid(), server.player("veteran").leader());

  // The winner's details name the record of his win; a townsman's name none.
  tower::MessageGetTowerRoleInfoRequest ask;
  ask.set_floor(1);
  ask.set_roleid(recent.Get(0).roleid());
  ASSERT_EQ(nell.send(ask), 0u);
  EXPECT_NE(nell.got<tower::MessageGetTowerRoleInfoResponse>().reportid(), 0u);
  ask.set_roleid(recent.Get(1).roleid());
  ASSERT_EQ(nell.send(ask), 0u);
  EXPECT_EQ(nell.got<tower::MessageGetTowerRoleInfoResponse>().reportid(), 0u);
}
