/*
 * Checks the timed events and the seven day gifts from the player's side: a bot asks, draws or
 * trades, and the tests compare the replies with the config tables and the saved role. Expected
 * numbers are mostly read from the tables, so a test follows when a row changes. A role is
 * prepared in its saved form before it logs in, because the goals are judged from what is stored
 * there. Events open and close by the server's clock, which the tests move past an event's end to
 * see its effect stop.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "Classes/base/util/TimeUtil.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "battle.pb.h"
#include "hero.pb.h"
#include "operation.pb.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {
namespace events {

using namespace velmora;
namespace operation = msg::operation;
namespace battle = msg::battle;
using Property = PropertyTypeEnum;
using testing::ElementsAre;

// Goal masks go from 0 to 1 when reached and to 3 when drawn, so a drawn goal still carries the
// reached bit.
constexpr int64_t kOneDay = 86'400;
constexpr uint32_t kReached = 1, kDrawn = 3;

/// The first event of that kind in the table.
const OperationTimeCfg& eventOf(int type) {
  // Rows that open after the server's start time are passed over, since the table may announce a
  // later event of the same type.
  const OperationTimeCfg* found = cfgRowIf<OperationTimeCfg>([type](const OperationTimeCfg& row) {
    return row.getType() == type && TimeUtilGetTimeStamp(row.getOpen_time()) <= test::Stage::kStartTime;
  });
  EXPECT_NE(found, nullptr);
  return *found;
}

class Events : public testing::Test {
 protected:
  Events() { CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip"); }
  ~Events() override { CfgMgr::destroy(); }

  // The change is applied between creation and login, so the login already finds it. Without an
  // argument the function is empty, tests false, and the role stays as created.
  void enter(const std::function<void(test::SavedPlayer&)>& change = {}) {
    server.createRole("ann");
    if (change) server.edit("ann", change);
    bot.enterAs("ann");
  }
  // The level is not stored directly: the total experience of the level's row is written, and the
  // server works the level out from it.
  static void setExp(test::SavedPlayer& player, uint32_t level) {
    (*player.mutable_properties())[static_cast<uint32_t>(Property::Exp)] =
        static_cast<uint32_t>(cfgRow<ExpLvCfg>(static_cast<int>(level))->getExp_total());
  }
  std::vector<uint32_t> openIds() {
    EXPECT_EQ(bot.send(operation::MessageGetOperationInfoRequest()), 0u);
    const auto reply = bot.got<operation::MessageGetOperationInfoResponse>();
    return {reply.info().begin(), reply.info().end()};
  }
  // Adds up all stacks of the item, in whatever place they lie, from the server's saved role and
  // not from what the bot was told.
  uint32_t count(uint32_t item) {
    uint32_t held = 0;
    // Held in a named variable, so the entries live as long as the loop whatever player() hands
    // back.
    const test::SavedPlayer player = server.player("ann");
    for (const auto& entry : player.items()) {
      if (entry.base().baseid() == item) held += entry.base().count();
    }
    return held;
  }

  // Declared before the bot, which is built with it and destroyed first.
  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(Events, LevelGoalsAreReachedByTheLevelAndDrawnOnceEach) {
  const OperationTimeCfg& rush = eventOf(1003);
  const auto& goals = rush.getParameter();
  // Three goals are needed: one passed, one just met and one out of reach.
  ASSERT_GE(goals.size(), 3u);
  // The event's parameters are ids of goal rows. The role gets exactly the second goal's level,
  // which shows that equality is enough.
  const auto second = static_cast<uint32_t>(cfgRow<OperationLevelCfg>(goals[1])->getLevel());
  enter([second](auto& player) { setExp(player, second); });

  operation::MessageGetLevelupInfoRequest ask;
  ask.set_actid(static_cast<uint32_t>(rush.getId()));
  ASSERT_EQ(bot.send(ask), 0u);
  auto masks = bot.got<operation::MessageGetLevelupInfoResponse>().reachmasks();
  ASSERT_EQ(masks.size(), goals.size());
  EXPECT_EQ(masks[0], kReached);
  EXPECT_EQ(masks[1], kReached);
  EXPECT_EQ(masks[2], 0u);

  const uint32_t diamonds = server.balance("ann", Property::Money);
  operation::MessageDrawLevelupRewardsRequest draw;
  draw.set_actid(static_cast<uint32_t>(rush.getId()));
  // Indexes count from 0 in the order of the event's parameters, so 1 is the goal just met.
  draw.set_index(1);
  ASSERT_EQ(bot.send(draw), 0u);
  EXPECT_EQ(bot.got<operation::MessageDrawLevelupRewardsResponse>().index(), 1u);
  // Only rewards in money are summed; a goal paying 50 and 30 in money and an item gives 80. Other
  // kinds would not show in this balance.
  uint32_t paid = 0;
  for (const PrizeRes& reward : rules::rewardsOf(cfgRow<OperationLevelCfg>(goals[1])->getReward())) {
    if (reward.is(Property::Money)) paid += reward.count;
  }
  EXPECT_EQ(server.balance("ann", Property::Money), diamonds + paid);

  struct Case {
    uint32_t actid;
    uint32_t index;
    uint32_t refusal;
  };
  // The counterpart of eventOf: an event of the same type that lies in the table but has not
  // opened at the start time.
  const OperationTimeCfg* announced = cfgRowIf<OperationTimeCfg>([](const OperationTimeCfg& row) {
    return row.getType() == 1003 && TimeUtilGetTimeStamp(row.getOpen_time()) > test::Stage::kStartTime;
  });
  ASSERT_NE(announced, nullptr) << "the table announces a level rush that has not opened";
  // In order: a goal already drawn, one not reached, the first index past the end, an event of
  // another type, one not open yet, and an id not in use. The fourth and the last share a code, so
  // the reply does not tell a wrong type from an unknown id.
  const Case cases[] = {
      {ask.actid(), 1, operation::eErrorcodeOperation_LevelupHasDrawed},
      {ask.actid(), 2, operation::eErrorcodeOperation_LevelupNotComplete},
      {ask.actid(), static_cast<uint32_t>(goals.size()), operation::eErrorcodeOperation_LevelupIndexIsInvalid},
      {static_cast<uint32_t>(eventOf(1004).getId()), 0, operation::eErrorcodeOperation_LevelupActIDInvalid1},
      {static_cast<uint32_t>(announced->getId()), 0, operation::eErrorcodeOperation_LevelupStatusInvalid},
      {999, 0, operation::eErrorcodeOperation_LevelupActIDInvalid1},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as all of them fail on the same line.
    SCOPED_TRACE(testing::Message() << c.actid << " at " << c.index);
    draw.set_actid(c.actid);
    draw.set_index(c.index);
    EXPECT_EQ(bot.send(draw), c.refusal);
  }
  // None of the refused draws paid anything.
  EXPECT_EQ(server.balance("ann", Property::Money), diamonds + paid);

  // Asked again, because the masks above were copied before the draw. Drawing the second goal must
  // leave the first one open to draw.
  ASSERT_EQ(bot.send(ask), 0u);
  masks = bot.got<operation::MessageGetLevelupInfoResponse>().reachmasks();
  EXPECT_EQ(masks[0], kReached);
  EXPECT_EQ(masks[1], kDrawn);
}

TEST_F(Events, RankGoalsFollowTheBestPlaceHeld) {
  const OperationTimeCfg& glory = eventOf(1004);
  const auto& goals = glory.getParameter();
  ASSERT_GE(goals.size(), 2u);
  // The role's best place is set to exactly the second goal's rank, so the first two goals are met
  // and the last, which asks for a better place, is not.
  const auto place = static_cast<uint32_t>(cfgRow<OperationRankCfg>(goals[1])->getRank());
  enter([place](auto& player) { player.mutable_arena()->set_top_rank(place); });

  operation::MessageGetArenaRankInfoRequest ask;
  ask.set_actid(static_cast<uint32_t>(glory.getId()));
  ASSERT_EQ(bot.send(ask), 0u);
  const auto masks = bot.got<operation::MessageGetArenaRankInfoResponse>().reachmasks();
  ASSERT_EQ(masks.size(), goals.size());
  EXPECT_EQ(masks[0], kReached);
  EXPECT_EQ(masks[1], kReached);
  EXPECT_EQ(masks[goals.size() - 1], 0u);

  operation::MessageDrawArenaRankRewardsRequest draw;
  draw.set_actid(ask.actid());
  // The last goal, whose mask was 0 above.
  draw.set_index(static_cast<uint32_t>(goals.size() - 1));
  EXPECT_EQ(bot.send(draw), operation::eErrorcodeOperation_ArenaRankNotComplete);
  draw.set_index(0);
  // The same message is sent twice on purpose: the first draw pays, the second finds it drawn.
  EXPECT_EQ(bot.send(draw), 0u);
  EXPECT_EQ(bot.send(draw), operation::eErrorcodeOperation_ArenaRankHasDrawed);
}

TEST_F(Events, AnExchangeTakesItsItemsBeforeItsReplyAndClosesWithTheEvent) {
  const OperationTimeCfg& fair = eventOf(1001);
  const OperationCollectCfg& row = *cfgRows<OperationCollectCfg>().front();
  const auto item = static_cast<uint32_t>(row.getItem());
  enter();
  operation::MessageCollectExchangeRequest trade;
  trade.set_actid(static_cast<uint32_t>(fair.getId()));
  trade.set_collectid(static_cast<uint32_t>(row.getId()));
  // The new role does not hold enough of the item yet, so the trade is refused on the cost alone.
  EXPECT_EQ(bot.send(trade), operation::eErrorcodeOperation_CollectItemNotEnough);

  // One more than the price, so the remainder shows how many were taken: at a price of 10, 11 are
  // granted and 1 must be left.
  server.grant("ann", {{CommonResourceType::Item, item, static_cast<uint32_t>(row.getNum()) + 1}});
  // Takes in what the grant pushed, so that it is not still on its way when the trade is sent.
  bot.poll();
  ASSERT_EQ(bot.send(trade), 0u);
  EXPECT_EQ(count(item), 1u);
  const std::vector<uint16_t> ids = bot.inboxIds();
  ASSERT_FALSE(ids.empty());
  // The reply is the last message, so a bag change found anywhere in the list must have come
  // before it.
  EXPECT_EQ(ids.back(), eMessageOperation_CollectExchange_S);
  EXPECT_THAT(ids, testing::Contains(eMessageItem_BagChangeList_S)) << "the bag changes first";

  trade.set_collectid(999);
  EXPECT_EQ(bot.send(trade), operation::eErrorcodeOperation_CollectIDInvalid);
  // The unknown collectid 999 is still set, yet the refusal is about the event: the event is
  // checked before the row.
  trade.set_actid(static_cast<uint32_t>(eventOf(1003).getId()));
  EXPECT_EQ(bot.send(trade), operation::eErrorcodeOperation_CollectActIDInvalid);

  EXPECT_THAT(openIds(), testing::Contains(static_cast<uint32_t>(fair.getId())));
  // One second past the closing time; the event must then be missing from the open list as well.
  server.setClock(TimeUtilGetTimeStamp(fair.getClose_time()) + 1);
  bot.poll();
  EXPECT_THAT(openIds(), testing::Not(testing::Contains(static_cast<uint32_t>(fair.getId()))));
  trade.set_actid(static_cast<uint32_t>(fair.getId()));
  trade.set_collectid(static_cast<uint32_t>(row.getId()));
  // Together with the one left over this covers the price, so the refusal below can only come from
  // the closed event.
  server.grant("ann", {{CommonResourceType::Item, item, static_cast<uint32_t>(row.getNum())}});
  bot.poll();
  EXPECT_EQ(bot.send(trade), operation::eErrorcodeOperation_CollectStatusInvalid);
}

TEST_F(Events, TheBoostedLevelsPayDoubleItemsOnlyWhileTheEventRuns) {
  const OperationTimeCfg& boost = eventOf(1002);
  const OperationDoubleCfg& rule = *cfgRow<OperationDoubleCfg>(boost.getParameter().front());
  // Takes a level of the type that the event boosts, and one with no level before it, so no
  // earlier win is asked for.
  const AreaZoneCfg* level = cfgRowIf<AreaZoneCfg>([&rule](const AreaZoneCfg& row) {
    return row.getZone_type() == rule.getLeveltype() && row.getBefore_zone() == 0;
  });
  ASSERT_NE(level, nullptr);
  const auto zone = static_cast<uint32_t>(level->getZone_id());
  // Plays as the veteran, so enter() is not called, and the helpers that read "ann" do not apply
  // here.
  bot.enterAs("veteran");

  // Enters the level, plays the dealt battle on auto fight, reports it and returns what the reply
  // pays, counted by item.
  const auto winOnce = [&] {
    battle::MessageIntoLevelsRequest into;
    into.set_level(zone);
    EXPECT_EQ(bot.send(into), 0u);
    BattleEntry entry{.type = EnumBattleType::Story, .zoneId = zone};
    const auto dealt = bot.got<battle::MessageIntoLevelsResponse>();
    entry.read(dealt);
    BattleSimulation fought;
    EXPECT_TRUE(fought.load(entry));
    fought.setAutoFight(true);
    EXPECT_TRUE(fought.runToEnd());
    battle::MessageBattleResultRequest result;
    result.set_levelid(zone);
    result.set_result(static_cast<battle::BattleResult>(fought.getResult()));
    result.set_grade(fought.calcResultStar());
    for (const auto& [index, casters] : fought.getOrders()) {
      auto& order = *result.add_orders();
      order.set_index(index);
      for (const uint32_t caster : casters) order.add_orderlist(caster);
    }
    EXPECT_EQ(bot.send(result), 0u);
    // Only items on the level's own reward list are kept, so other rewards in the reply cannot
    // disturb the counts. Entries of the same item are added together.
    std::map<uint32_t, uint32_t> shown;
    const auto reply = bot.got<battle::MessageBattleResultResponse>();
    for (const auto& good : reply.basic()) {
      if (good.type() == static_cast<uint32_t>(CommonResourceType::Item) &&
          rules::contains(level->getReward_show(), static_cast<int>(good.object()))) {
        shown[good.object()] += good.count();
      }
    }
    return shown;
  };
  // The level's own drops are a matter of chance, so all the day's entries are looked at.
  const auto counts = [&] {
    // A set of the amounts seen: drops of 2, 2 and 2 leave {2}, while a single plain drop among
    // them leaves {1, 2} and fails. It also fails when nothing dropped at all, as the set is then
    // empty.
    std::set<uint32_t> seen;
    for (int win = 0; win < level->getNum_into(); ++win) {
      for (const auto& [item, count] : winOnce()) seen.insert(count);
    }
    return seen;
  };
  EXPECT_THAT(counts(), ElementsAre(static_cast<uint32_t>(rule.getBuffparameter())));
  // Measured from the end time, not the closing time. The jump must also reach a new day, as the
  // first round used up the day's entries and the second needs as many again.
  server.setClock(TimeUtilGetTimeStamp(boost.getEnd_time()) + 1);
  bot.poll();
  EXPECT_THAT(counts(), ElementsAre(1u));
}

TEST_F(Events, SevenDaysAreTakenOnceEachOnTheDaysCameAndAHeroIsAnnouncedLast) {
  enter();
  EXPECT_EQ(bot.send(operation::MessageGetSevenOnlineInfoRequest()), 0u);
  auto info = bot.got<operation::MessageGetSevenOnlineInfoResponse>();
  EXPECT_THAT(info.onlinedays(), ElementsAre(1u));
  EXPECT_EQ(info.drawmask(), 0u);

  operation::MessageGetSevenOnlineRewardRequest take;
  // Day 0 is below the range, 2 has not come yet, 8 is past the week, and 33 would fall on bit 32,
  // just outside a 32-bit mask.
  for (const uint32_t day : {0u, 2u, 8u, 33u}) {
    take.set_day(day);
    EXPECT_EQ(bot.send(take), operation::eErrorcodeOperation_SevenOnlineDaysInvalidDay) << day;
  }
  take.set_day(1);
  ASSERT_EQ(bot.send(take), 0u);
  // Day d is bit d - 1 of the mask, so day 1 gives 1.
  EXPECT_EQ(bot.got<operation::MessageGetSevenOnlineRewardResponse>().drawmask(), 1u);
  EXPECT_EQ(bot.send(take), operation::eErrorcodeOperation_SevenOnlineDaysHasGot);

  // The second day gives a hero, which is told after the reply.
  const auto* second = cfgRow<CheckinSevenonlinedayCfg>(2);
  // Makes sure the table still gives a hero on day 2; without one, the order checked below would
  // mean nothing.
  ASSERT_TRUE(std::ranges::any_of(rules::rewardsOf(second->getReward()),
                                  [](const PrizeRes& reward) { return reward.type == CommonResourceType::Hero; }));
  // A full day on is the next calendar day, which makes the second day due.
  server.setClock(server.clock() + kOneDay);
  bot.poll();
  take.set_day(2);
  ASSERT_EQ(bot.send(take), 0u);
  const std::vector<uint16_t> ids = bot.inboxIds();
  ASSERT_GE(ids.size(), 2u);
  // The hero is last and the reply is somewhere in the list, so the reply came first.
  EXPECT_EQ(ids.back(), eMessageHero_NewHero_S);
  EXPECT_THAT(ids, testing::Contains(eMessageOperation_GetSevenOnlineReward_S));
  // Bits 0 and 1 together, 1 + 2 = 3, read from the saved role; the reply below must agree.
  EXPECT_EQ(server.player("ann").seven_days().drawn(), 3u);

  EXPECT_EQ(bot.send(operation::MessageGetSevenOnlineInfoRequest()), 0u);
  info = bot.got<operation::MessageGetSevenOnlineInfoResponse>();
  EXPECT_THAT(info.onlinedays(), ElementsAre(1u, 2u));
  EXPECT_EQ(info.drawmask(), 3u);
  EXPECT_EQ(info.days(), 2u);
}

}  // namespace events
}  // namespace
