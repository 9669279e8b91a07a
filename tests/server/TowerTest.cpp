#include <gmock/gmock.h>

#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "battle.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"
#include "tower.pb.h"

namespace {

using namespace velmora;
namespace tower = msg::tower;
namespace battle = msg::battle;

class Tower : public testing::Test {
 protected:
  Tower() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.setClock(1'800'000'000);
    bot.enterAs("veteran");
  }
  ~Tower() override { CfgMgr::destroy(); }

  tower::MessageGetTowerInfoResponse info() {
    EXPECT_EQ(bot.send(eMessageTower_TowerInfo_C), 0u);
    return bot.got<tower::MessageGetTowerInfoResponse>();
  }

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
  EXPECT_EQ(info().floor(), 1u);
  EXPECT_EQ(enter(2), battle::eErrorcodeBattle_CannotFightThisFloor) << "the first floor comes first";
  ASSERT_EQ(enter(1), 0u);
  const auto won = fightOut();
  ASSERT_EQ(won.result(), battle::eBattleResult_Win);
  EXPECT_GT(won.basic_size(), 0);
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
  ASSERT_EQ(floors.floors_size(), 5);
  for (int index = 0; index < floors.floors_size(); ++index) {
    EXPECT_EQ(floors.floors(index).floor(), 3u + index);
    EXPECT_EQ(floors.floors(index).masterid(), 0u);
  }
  ask.set_highfloor(121);
  EXPECT_EQ(bot.send(ask), tower::eErrorcodeTower_AreaConfigError);
  ask.set_lowfloor(8);
  ask.set_highfloor(7);
  EXPECT_EQ(bot.send(ask), tower::eErrorcodeTower_AreaConfigError);
}

TEST_F(Tower, TheDailyRewardFollowsTheFloorWonBeforeTheDayBeganAndIsTakenOnce) {
  EXPECT_EQ(info().hisfloor(), 0u);
  tower::MessageDrawRewardsRequest draw;
  draw.set_area(0);
  EXPECT_EQ(bot.send(draw), tower::eErrorcodeTower_RewardsIsEmpty) << "no floor won yet";
  ASSERT_EQ(enter(1), 0u);
  ASSERT_EQ(fightOut().result(), battle::eBattleResult_Win);
  EXPECT_EQ(info().hisfloor(), 0u) << "not before tomorrow";

  server.setClock(server.clock() + 24 * 3600);
  const auto tomorrow = info();
  EXPECT_EQ(tomorrow.hisfloor(), 1u);
  EXPECT_EQ(tomorrow.gotrewards(), 0u);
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

}  // namespace
