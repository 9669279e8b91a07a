/*
 * Drives the models behind escorts, activities, the world boss, team battles and the dice board: a
 * test fills tables and options, feeds in server messages as protobuf text, and reads the result
 * back through getters. State builds up within a test, so messages, clock steps and checks depend
 * on their order. The virtual clock starts on a Wednesday at noon, which several time windows rely
 * on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/vo/modes/CargoVO.h"
#include "activity.pb.h"
#include "escort.pb.h"
#include "rich.pb.h"
#include "social.pb.h"
#include "team.pb.h"
#include "tests/model/ModelTest.h"

namespace velmora::modes_tests {

using ModesTest = test::ModelTest;
using namespace msg::activity;
using namespace msg::escort;
using test::each;
using test::message;
using testing::ElementsAre;
using testing::FieldsAre;
using Check = ActivityInfo::Check;

TEST_F(ModesTest, AnEscortUnderWayIsFetchedAndRunsItsTime) {
  table("Escort", {"quality=2 time=30"});
  connect();
  escort().processMsg(message<MessageGetEscortInfoResponse>("status: 0"));
  EXPECT_TRUE(takeSent().empty());
  escort().processMsg(message<MessageGetEscortInfoResponse>("status: 1"));
  EXPECT_EQ(sent<MessageGetCargoInfoRequest>().size(), 1U);

  escort().processMsg(message<MessageGetCargoInfoResponse>(formatText("quality: 2 starttime: %d", now())));
  // The row's 30 minutes are 1800 seconds, so 900 leave 15:00 and a fraction of 0.5. At exactly
  // 1800 the countdown is over but the prize is not yet due; that takes one second more.
  pass(900);
  std::string text;
  EXPECT_TRUE(escort().countdown(text));
  EXPECT_EQ(text, "15:00");
  EXPECT_EQ(escort().getEscertPercent(), 0.5F);
  EXPECT_EQ(escort().getOtherEscertPercent(9, now() + 5), 1.0F);
  pass(900);
  EXPECT_FALSE(escort().countdown(text) || escort().getCanPrize());
  pass(1);
  EXPECT_TRUE(escort().getCanPrize());

  escort().processMsg(message<MessageGetRewardResponse>("status: 0 quality: 2 robber: 'Mo'"));
  EXPECT_FALSE(escort().getCanPrize());
  EXPECT_EQ(escort().getQuality(), 1U);
  EXPECT_EQ(escort().getPrizeQuality(), 2U);
}

TEST_F(ModesTest, DetectedCargosGoByTheirOwner) {
  escort().processMsg(
      message<MessageDetectResponse>("detecttimes: 1 cargos { id: 5 refreshtime: 6 } cargos { id: 6 refreshtime: 5 }"));
  // Naming no cargos, this response leaves the two found before in place, and the count still
  // reads 1 at the end. An empty detect list, by contrast, clears them.
  escort().processMsg(message<MessageDetectResponse>("detecttimes: 2"));
  escort().processMsg(message<MessageNotifyCargoResult>("owner: 6"));
  EXPECT_THAT(each(escort().getCargoList(), &CargoVO::getID), ElementsAre(5));
  EXPECT_EQ(escort().getDetectTimes(), 1U);
  escort().processMsg(message<MessageGetDetectListResponse>());
  EXPECT_TRUE(escort().getCargoList().empty());
}

TEST_F(ModesTest, FriendsWhoMayHelpComeFirst) {
  player().setLv(5);
  msg::social::MessageGetRelationResponse relations;
  // With the player at level 5, friends of level 15 are near enough and the one of level 16 is
  // not: a gap of 10 passes, 11 fails.
  for (const uint32_t id : {1, 2, 3, 4, 5}) {
    auto* role = relations.add_social()->mutable_role();
    role->set_roleid(id);
    role->set_battlepoint(id);
    role->set_level(id == 5 ? 16 : 15);
  }
  friends().sync(relations);
  escort().processMsg(message<MessageGetEscortInfoResponse>("helplist: 1"));
  escort().processMsg(message<MessageGetEscortInfoResponse>("helplist: 2 helper: 2"));
  escort().processMsg(message<MessageChooseFriendResponse>("helper: 3"));
  escort().setLimitList({4});

  using enum EscortInfo::FriendVO::Status;
  const auto describe = [](const EscortInfo::FriendVO* helper) {
    return std::pair(helper->getInfo()->getRoleID(), helper->getStatus());
  };
  // Status sorts before strength: 5 has the most battle points but follows both available friends,
  // of whom the stronger leads. 1 and 2 were each in a helplist, yet only 3, chosen last, counts
  // as helped.
  EXPECT_THAT(each(escort().filterFriendList(), describe),
              ElementsAre(FieldsAre(2, Available), FieldsAre(1, Available), FieldsAre(5, LevelTooFar),
                          FieldsAre(4, Limited), FieldsAre(3, Helped)));
  EXPECT_EQ(escort().findHelperInfo(4)->getStatus(), Limited);
}

TEST_F(ModesTest, TheTrustListShowsOneRunOfEachActivity) {
  table("Activity", {"id=1 sort=6 belong_to=1 order=5 time_limit_hour=20:00:00 time_limit_last=60",
                     "id=2 sort=6 belong_to=1 order=5 time_limit_hour=10:00:00 time_limit_last=60",
                     "id=3 sort=3 belong_to=3", "id=4 sort=9 belong_to=1", "id=20 type=2 order=1"});
  // Activity 99 has no row in the table and is passed over. Row 20 is shown without being in the
  // server's list, and its order of 1 puts it before order 5.
  activities().sync(message<MessageGetActivityListResponse>(
      "list { id: 1 } list { id: 2 } list { id: 3 } list { id: 4 } list { id: 99 }"));
  const auto shown = [](ActivityBeLongTo owner) {
    return each(*activities().getActivityShowList(owner), &ActivityInfo::ActivityData::id);
  };
  // Rows 1 and 2 share a sort, so one shows at a time. Row 2 holds the place until 10:59:59; at
  // 11:00:00, its end, row 1 takes over and stays even after its own run is over at 21:00.
  for (const auto& [clock, id] : {std::pair("09:00:00", 2), {"10:59:59", 2}, {"11:00:00", 1}, {"22:00:00", 1}}) {
    setTime(std::string("2026-06-10 ") + clock);
    EXPECT_THAT(shown(ActivityBeLongTo::Trust), ElementsAre(20, id)) << clock;
  }
  EXPECT_FALSE(activities().isOpenedWithActivityID(20));
  features().setViewFuncIsOpen(ViewFunc::Tower, true);
  EXPECT_TRUE(activities().isOpenedWithActivityID(20));
  EXPECT_THAT(shown(ActivityBeLongTo::Guard), ElementsAre(3));
}

TEST_F(ModesTest, EnteringAnActivityChecksEntriesMoneyAndTime) {
  table("Activity", {"id=1 sort=1 num_into=2 price_into=[[1,50],[2,100]]",
                     "id=2 sort=7 num_into=1 time_limit_hour=11:00:00 time_limit_last=60"});
  table("Vip", {"level=0 activitybuytimes=[[1,3]]"});
  const struct {
    std::string info;
    uint32_t money;
    Check check;
  } cases[] = {{"", 0, Check::Allowed},
               {"2|1", 0, Check::Allowed},
               {"2|0", 100, Check::CanBuy},
               {"2", 99, Check::TooExpensive},
               {"5|3", 100, Check::NoPurchaseLeft}};
  // Once the entries are spent the price is 100, so 99 is too little. The Vip row allows 3
  // purchases, which leaves none at '5|3'. That case must stay last, since the checks after the
  // loop build on it.
  for (const auto& [info, money, check] : cases) {
    activities().sync(
        message<MessageGetActivityListResponse>("list { id: 2 info: '0|2' } list { id: 1 info: '" + info + "' }"));
    player().setMoney(money);
    EXPECT_EQ(activities().checkFightCount(1), check) << info;
  }

  EXPECT_EQ(activities().getActivityData(2)->getEnterCount(), 1);
  EXPECT_EQ(activities().doOpenActivity(2, false), Check::OutsideWindow);
  EXPECT_EQ(activities().doOpenSection(7), Check::NotListed);
  // Passing true opens activity 1 although it has no purchase left. Section 7, not listed before,
  // now gives that verdict, until a new day resets the counts.
  EXPECT_EQ(activities().doOpenActivity(1, true), Check::Allowed);
  EXPECT_EQ(activities().doOpenSection(7), Check::NoPurchaseLeft);
  activities().onCrossDay();
  EXPECT_EQ(activities().doOpenSection(7), Check::Allowed);
}

TEST_F(ModesTest, TheBossGuideLooksIntoNextWeek) {
  table("Activity", {"id=1 sort=8 time_limit_day=[6,0] time_limit_hour=20:00:00 time_limit_last=30",
                     "id=2 sort=8 time_limit_day=[3] time_limit_hour=12:00:00"});
  activities().sync(message<MessageGetActivityListResponse>("list { id: 1 info: '5|900|Mo|4' }"));
  EXPECT_EQ(activities().getActivityData(1)->entryAs<ActivityVOWorldBoss>()->getBossLevel(), 4);
  activities().doOpenActivity(1, true);
  const auto daysAt = [](const std::string& clock) {
    setTime("2026-06-13 " + clock);
    worldBoss().calcGuideBoss();
    return each(worldBoss().getBossGuideList(), &WorldBossInfo::BossData::day);
  };
  // This is a Saturday, weekday 6. A boss still to come today gets day 0, and one in the next week
  // its weekday plus 7: Sunday 0 + 7, Wednesday 3 + 7. At 20:00:00 today's has begun, so its entry
  // moves on to 6 + 7 = 13.
  EXPECT_THAT(daysAt("19:59:59"), ElementsAre(0, 7, 10));
  EXPECT_FALSE(worldBoss().doEnter());
  EXPECT_EQ(worldBoss().getCommonTips(), Lang::get("view", "world_boss", "tips", "less_time"));
  EXPECT_THAT(daysAt("20:00:00"), ElementsAre(7, 10, 13));
  EXPECT_TRUE(worldBoss().doEnter());
  pass(1800);
  EXPECT_EQ(worldBoss().isEffectiveTime(), 1);
}

TEST_F(ModesTest, BossInspiresAndRewardsFollowTheirTables) {
  int price = -1;
  EXPECT_FALSE(worldBoss().doInspire(price));
  options("bossinspire=[0,0,7,5] bossInspirePrice=[5,10]");
  table("SkillStatus", {"status_id=7 effect1_coefficient1=0.25 effect1_coefficient2=0.125"});
  // Three inspires at 0.25 show as 75. The price list has two steps, so its last, 10, goes on
  // applying. The final number of bossinspire, 5, is the limit, at which doInspire refuses.
  worldBoss().sync(message<MessageBossInspireResponse>("value: 3"));
  EXPECT_TRUE(worldBoss().doInspire(price));
  EXPECT_EQ(worldBoss().getCommonTips(), formatText(Lang::get("view", "world_boss", "tips", "inspire"), 10, 75));
  worldBoss().sync(message<MessageBossInspireResponse>("value: 5"));
  EXPECT_FALSE(worldBoss().doInspire(price));

  table("BossReward", {"id=1 level=[1,3] killreward=10 rankreward=11", "id=2 level=[1,3] killreward=99 rankreward=12",
                       "id=3 level=[4,9] killreward=20 rankreward=21", "id=4 level=[10]"});
  // Level 3 fits rows 1 and 2: both rank rewards are listed, but only the first kill reward, so 99
  // is left out. Row 4 gives no upper level, and level 10 finds nothing.
  EXPECT_THAT(*worldBoss().getBossReward(3), ElementsAre(10, 11, 12));
  EXPECT_THAT(*worldBoss().getBossReward(4), ElementsAre(20, 21));
  EXPECT_EQ(worldBoss().getBossReward(10), nullptr);
}

TEST_F(ModesTest, ATeamsExtraRewardNeedsAnExactCountOfMembersDone) {
  options("teamBattleTimes=3");
  table("TeambattleJar", {"id=1 num1=2 num2=4 added_drop2=[[3,7,1]] num3=5"});
  player().setRoleID(4);
  teamwar().sync(message<msg::team::MessageGetTeamInfoResponse>(
      "teamid: 9 target: 1 leader: 1 memberList { roleid: 1 progress: 3 } memberList { roleid: 2 progress: 5 } "
      "memberList { roleid: 3 progress: 3 } memberList { roleid: 4 }"));
  EXPECT_EQ(teamwar().getExtraReward(), nullptr);
  EXPECT_FALSE(teamwar().isFought() || teamwar().isCaptain() || teamwar().isMyself(-1));
  EXPECT_TRUE(teamwar().isMyself(3));

  teamwar().sync(message<msg::team::MessageNotifyBattleTimes>("roleid: 4 times: 3"));
  // Role 8 is not in the team. Counting it would make five members done and match num3 instead of
  // num2; before, three were done, which matches no num at all.
  teamwar().sync(message<msg::team::MessageNotifyBattleTimes>("roleid: 8 times: 3"));
  EXPECT_THAT(*teamwar().getExtraReward(), ElementsAre(ElementsAre(3, 7, 1)));
  EXPECT_FALSE(teamwar().isComplete());
  teamwar().sync(message<msg::team::MessageLeaveTeamResponse>());
  EXPECT_FALSE(teamwar().isInTeam());
}

TEST_F(ModesTest, TheDiceBoardIsBuiltFromTheFloorAndTheServersChanges) {
  table("Find", {"id=1 sceneid=1 cellid=1 eventid=1 xyid=12", "id=2 sceneid=1 cellid=2 eventid=1 xyid=13",
                 "id=3 sceneid=2 cellid=1"});
  table("FindEvent", {"eventid=1 dialogue=[10]", "eventid=2 isclean=1 dialogue=[20]"});
  RichInfo& board = diceBoard();
  EXPECT_TRUE(board.isNeedPullRichInfo());
  // Floor 1 has no cell 9, so the random event and the execslots entry for slot 9 have no effect
  // and the board keeps two slots.
  board.sync(
      message<msg::rich::MessageRichInfoResponse>("richinfo { mapid: 1 slot: 1 eventid: 5 randslots { slot: 2 event: 2 "
                                                  "} randslots { slot: 9 event: 2 } execslots: [1, 9] }"));
  EXPECT_THAT(each(board.getSlotList(), &RichInfo::Slot::executed), ElementsAre(true, false));
  EXPECT_EQ(board.getSlotData(1)->pendingEventId, 5U);
  EXPECT_EQ(board.getPositionWithTileID(1), engine::Vec2(770, 660));
  EXPECT_EQ(board.getPositionWithTileID(2), engine::Vec2(70, 300));
  EXPECT_EQ(RichInfo::getDepthWithTileIdx(12), 0);

  board.sync(message<msg::rich::MessageRichGotoSlot>("slot: 2 step: 1"));
  board.sync(message<msg::rich::MessageRandEventIDNotify>("slot: 2 eventid: 1"));
  EXPECT_EQ(board.getEventDialog(2), 20);
  // One step of the path is still to be taken, so slot 2 cannot be recorded as clean until the
  // pop. Popping beyond the end is allowed and leaves 0.
  EXPECT_FALSE(board.doRecordCleanSlot());
  board.popSlotPath();
  EXPECT_TRUE(board.doRecordCleanSlot());
  board.popSlotPath();
  board.popSlotPath();
  EXPECT_EQ(board.getSlotPath(), 0U);
}

TEST_F(ModesTest, ControlledDiceAreFreeAtFirst) {
  options("freetouzi=[3,10,20] richControlDicePrice=[10,20,30,40] xunbaodialogue=[[1],[2],[3]]");
  RichInfo& board = diceBoard();
  EXPECT_EQ(board.getFmtStrFreeCtrlDiceCount(), "3/3");
  EXPECT_FALSE(board.isCanPlayRich());
  // Of 5 dice 3 were free, so 2 were bought and the next costs the third price, 30. Play stays
  // closed until the new day.
  board.sync(message<msg::rich::MessageRichInfoResponse>("dicecount: 5"));
  int price = 0, bought = 0, most = 0;
  board.getFmtStrBuyCtrlDice(price, bought, most);
  EXPECT_EQ(std::tuple(price, bought, most), std::tuple(30, 2, 20));
  EXPECT_FALSE(board.isCanPlayRich());
  board.onCrossDay();
  EXPECT_TRUE(board.isCanPlayRich());
  EXPECT_EQ(std::tuple(board.getRandDialog(0), board.getRandDialog(10), board.getRandDialog(4)), std::tuple(1, 2, 3));
}

}  // namespace velmora::modes_tests
