/*
 * Checks the tower, arena and ranking models against server messages, options and the virtual
 * clock. Requests are inspected only where the test opened a connection first; the other tests
 * feed responses straight into the models and look at the resulting state. The expected values
 * hinge on exact seconds and counts, so steps within a test cannot be reordered freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/MsgID.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/pvp/RankInfo.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/pvp/FloorHostVO.h"
#include "Classes/model/vo/pvp/FloorVO.h"
#include "Classes/model/vo/pvp/RankVO.h"
#include "arena.pb.h"
#include "role.pb.h"
#include "tests/model/ModelTest.h"
#include "tower.pb.h"

namespace velmora::pvp_tests {

using PvpTest = test::ModelTest;
using namespace msg::tower;
using test::each;
using test::message;
using testing::ElementsAre;

TEST_F(PvpTest, AFloorIsAskedForOnceAMinuteAndNeverTwiceAtOnce) {
  connect();
  const auto asks = [this](bool force) {
    tower().getFloorMasterInfo(7, force);
    const auto requests = sent<MessageGetFloorInfoRequest>();
    return requests.size() == 1 && requests[0].lowfloor() == 7 && requests[0].highfloor() == 7;
  };
  EXPECT_TRUE(asks(false));
  // The first request is still unanswered, and force does not get past that; it only skips the
  // minute's wait.
  EXPECT_FALSE(asks(true));
  tower().sync(message<MessageGetFloorInfoResponse>("floors { floor: 7 masterid: 3 }"));
  pass(59);
  EXPECT_FALSE(asks(false));
  pass(1);
  EXPECT_TRUE(asks(false));

  // A failure ends the wait for an answer, but the minute goes on running from the request, so
  // only a forced one is sent.
  SocketComm::onRequestFailed(eMessageTower_FloorInfo_C);
  EXPECT_FALSE(asks(false));
  EXPECT_TRUE(asks(true));
}

TEST_F(PvpTest, AFloorIsListedWhileItsMasterIsThere) {
  tower().sync(message<MessageGetFloorInfoResponse>("floors { floor: 1 masterid: 3 } floors { floor: 2 masterid: 0 }"));
  // Floor 1 drops off the list because its hosts do not include its master 3; floor 2 has no
  // master. Floor 4 joins through its host message, as slot 2 holds its master 9.
  tower().sync(message<MessageGetFloorHostInfoResponse>("floor: 1 masterid: 3"));
  tower().sync(
      message<MessageGetFloorHostInfoResponse>("floor: 4 masterid: 9 hostslots { slot: 2 roleid: 9 rolename: 'Mo' }"));
  EXPECT_THAT(each(tower().getFloorList(), &FloorVO::getRoleName), ElementsAre("Mo"));

  player().setRoleID(5);
  // Floor 4 is the one on view, so hosting on floor 3 leaves its host list alone.
  tower().sync(message<MessageStartHostResponse>("floor: 3 slot: 1"));
  tower().sync(message<MessageStartHostResponse>("floor: 4 slot: 1"));
  tower().clearFloorSlot(4, 2);
  EXPECT_THAT(each(tower().getFloorHostVO()->getHostList(), &FloorHostVO::HostVO::getRoleID), ElementsAre(5));
}

TEST_F(PvpTest, TheTowerNotesAClimbAndOffersOnePrizeADay) {
  tower().sync(message<MessageGetTowerInfoResponse>("floor: 5"));
  EXPECT_FALSE(tower().getChangeFloor());
  EXPECT_FALSE(tower().canGetPrize());
  tower().sync(message<MessageGetTowerInfoResponse>("floor: 6 hisfloor: 5"));
  EXPECT_TRUE(tower().getChangeFloor());
  EXPECT_TRUE(tower().canGetPrize());
  tower().sync(message<MessageDrawRewardsResponse>());
  EXPECT_FALSE(tower().canGetPrize());
  // The new day lifts hisfloor from 5 to the floor reached, 6, but offers no prize by itself.
  tower().onCrossDay();
  EXPECT_EQ(tower().getTowerVO()->getHisfloor(), 6U);
  EXPECT_FALSE(tower().canGetPrize());
}

TEST_F(PvpTest, ArenaFightsAreBoughtOnlyWhenNoneAreLeft) {
  options("challengeTimes=5 extraTimesPrice=[10,20]");
  table("Vip", {"level=0 arenabuytimes=3"});
  const auto refusal = [] { return arena().doBuyFightCount() ? "" : arena().getCommonTips(); };
  EXPECT_FALSE(arena().canPlayArena());
  arena().parse(message<msg::arena::MessageGetArenaInfoResponse>(
      formatText("pktimes: 4 cdtime: %d opponents { roleid: 8 formation { heroid: 2 } }", now() + 1)));
  EXPECT_EQ(arena().getUserByRoleId(8)->getFormation().at(0)->getCfgId(), 2U);
  EXPECT_FALSE(arena().canPlayArena());
  pass(1);
  EXPECT_TRUE(arena().canPlayArena());
  EXPECT_EQ(refusal(), Lang::get("view", "arena", "label", "challengeTimesLimit"));

  // 5 fights plus 2 bought make 7, all used, so buying is open; the third purchase stays on the
  // last price, 20. At 3 bought, the Vip row's limit is reached.
  arena().setPkTimes(7);
  arena().setBuyTimes(2);
  EXPECT_FALSE(arena().canPlayArena());
  EXPECT_EQ(refusal(), "");
  int price = 0, bought = 0, max = 0;
  EXPECT_THAT(arena().getFmtStrBuyTips(price, bought, max), testing::HasSubstr("20"));
  arena().setPkTimes(8);
  arena().setBuyTimes(3);
  EXPECT_EQ(refusal(), Lang::get("view", "arena", "label", "buyTimesLimit"));
}

TEST_F(PvpTest, ArenaPanelsComeOutOldestFirst) {
  using enum ArenaInfo::PanelType;
  arena().pushPanel(FightResult);
  arena().pushPanel(DanReward);
  for (const auto expected : {FightResult, DanReward, None}) EXPECT_EQ(arena().popPanel(), expected);
}

TEST_F(PvpTest, EachRankingStaysFreshForFiveMinutes) {
  rankings().doClickRank(RankType::Level);
  rankings().sync(message<msg::role::MessageGetRankListResponse>("type: 3 rank: 9 ranklist { roleid: 1 }"));
  // The clicked ranking is Level while the answer is for Tower, so the call without an argument
  // still finds nothing.
  EXPECT_EQ(rankings().getRankVO(), nullptr);
  EXPECT_EQ(rankings().getRankVO(RankType::Tower)->getRankList().size(), 1U);
  pass(300);
  EXPECT_FALSE(rankings().isNeedPullData(RankType::Tower));
  pass(1);
  EXPECT_TRUE(rankings().isNeedPullData(RankType::Tower));
}

}  // namespace velmora::pvp_tests
