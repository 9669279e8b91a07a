/*
 * Plays the arena from the client's side against a test server: ask for the standing, challenge an
 * opponent it offers, simulate the dealt battle, report the result and read the standing again.
 * Rank, records, cool-down, daily fights and quest counts are checked from the replies and from
 * the server's own state. An offer is tied to the current ladder, so the tests ask for a new
 * standing once a fight may have moved someone. Time passes only where a test moves the server's
 * clock.
 */
#include <gmock/gmock.h>

#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/rules/ArenaRules.h"
#include "arena.pb.h"
#include "base.pb.h"
#include "battle.pb.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace arena = msg::arena;
namespace battle = msg::battle;
using Standing = arena::MessageGetArenaInfoResponse;
using Property = PropertyTypeEnum;

// Gives a test a server, a bot that has entered as the veteran, and the parsed configuration. The
// helpers build on one another: challenge needs an opponent out of a standing, and fightOut needs
// a challenge that was accepted.
class Arena : public testing::Test {
 protected:
  Arena() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    // A fixed time makes the end of the cool-down exact to the second.
    server.setClock(1'800'000'000);
    bot.enterAs("veteran");
  }
  // The body runs before the members are destroyed, so the configuration goes first, then the bot,
  // then the server.
  ~Arena() override { CfgMgr::destroy(); }

  // Sends a request each time, so the reply shows the ladder as it is now. A role's first request
  // also gives it its place there, so the order in which roles ask decides who stands higher.
  Standing standing() {
    EXPECT_EQ(bot.send(eMessageArena_ArenaInfo_C), 0u);
    return bot.got<Standing>();
  }

  // Returns the server's code, 0 when the battle is dealt. Place and role id must both come from
  // the same offer.
  uint32_t challenge(const Standing::Opponent& opponent) {
    battle::MessageChallengeRequest request;
    request.set_method(battle::MessageChallengeRequest::eMethod_Challenge);
    request.set_place(opponent.rank());
    request.set_roleid(opponent.roleid());
    return bot.send(request);
  }

  /// Fights the dealt battle as the client does, with auto fight on, and reports it; gives the result.
  EnumBattleResult fightOut() {
    const auto dealt = bot.got<battle::MessageChallengeResponse>();
    BattleEntry entry{.type = EnumBattleType::Arena, .zoneId = kArenaZone};
    // Adds the dealt sides and seeds to the type and zone set above, so it has to come before
    // load.
    entry.read(dealt);
    BattleSimulation fought;
    EXPECT_TRUE(fought.load(entry));
    // Set before the run, since the orders reported below are those that the simulation gathers
    // while it fights.
    fought.setAutoFight(true);
    EXPECT_TRUE(fought.runToEnd());
    battle::MessageBattleResultRequest report;
    report.set_levelid(kArenaZone);
    // The cast relies on both enums using the same numbers.
    report.set_result(static_cast<battle::BattleResult>(fought.getResult()));
    report.set_grade(fought.calcResultStar());
    // One entry for each index, with its casters in the order the simulation kept them; the server
    // needs them to replay the same battle.
    for (const auto& [index, casters] : fought.getOrders()) {
      auto& order = *report.add_orders();
      order.set_index(index);
      for (const uint32_t caster : casters) order.add_orderlist(caster);
    }
    EXPECT_EQ(bot.send(report), 0u);
    return fought.getResult();
  }

  /// Past the cool-down of the latest challenge.
  void wait() { server.setClock(server.clock() + 601); }

  // Declared before the bot, which is built on it and must be gone before it.
  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(Arena, AWonChallengeSwapsPlacesAndIsRecorded) {
  const Standing first = standing();
  const uint32_t foot = first.rank();
  EXPECT_GT(foot, 100u) << "a newcomer starts below every invented contender";
  EXPECT_EQ(first.toprank(), foot);
  ASSERT_EQ(first.opponents_size(), 5);
  for (const auto& opponent : first.opponents()) {
    EXPECT_LT(opponent.rank(), foot);
    EXPECT_FALSE(opponent.rolename().empty());
    EXPECT_GT(opponent.formation_size(), 0);
  }
  const Standing again = standing();
  EXPECT_EQ(again.opponents(0).roleid(), first.opponents(0).roleid()) << "the same contenders stand there";

  // The offers run from the farthest to the nearest, so the last has the place closest to the
  // veteran's own.
  const Standing::Opponent& target = first.opponents(first.opponents_size() - 1);  // the nearest
  ASSERT_EQ(challenge(target), 0u);
  // The quest count moves with the reported result, not with the accepted challenge.
  EXPECT_EQ(server.deedsCounted("veteran", server::QuestGoal::ArenaFights), 0u) << "not fought yet";
  ASSERT_EQ(fightOut(), EnumBattleResult::Win);
  const auto result = bot.got<battle::MessageBattleResultResponse>();
  EXPECT_GT(result.basic_size(), 0) << "a victory pays";
  EXPECT_EQ(server.deedsCounted("veteran", server::QuestGoal::ArenaFights), 1u);

  const Standing after = standing();
  EXPECT_EQ(after.rank(), target.rank());
  EXPECT_EQ(after.toprank(), target.rank());
  EXPECT_EQ(after.wincount(), 1u);
  EXPECT_EQ(after.pktimes(), 1u);
  // The cool-down is sent as the moment it ends, not as a remaining time. It lasts 600 seconds, so
  // the 601 that wait() adds leads just past it.
  EXPECT_EQ(after.cdtime(), static_cast<uint64_t>(server.clock() + 600));
  for (const auto& opponent : after.opponents()) EXPECT_NE(opponent.roleid(), target.roleid()) << "he fell below";

  ASSERT_EQ(bot.send(eMessageArena_PKRecords_C), 0u);
  const auto records = bot.got<arena::MessageGetPKRecordsResponse>();
  ASSERT_EQ(records.records_size(), 1);
  EXPECT_EQ(records.records(0).roleid(), target.roleid());
  // Method 1 marks the one who challenged and 2 the one who was challenged; result 1 is a win and
  // 2 a loss, told from the reader's side.
  EXPECT_EQ(records.records(0).method(), 1u);
  EXPECT_EQ(records.records(0).result(), 1u);
  // The number of places climbed: from 500 to 490 it would be 10.
  EXPECT_EQ(records.records(0).rankchg(), foot - target.rank());

  // A role that comes later takes the foot below the beaten contender, who holds the veteran's former place.
  server.createRole("nell", "Nell");
  test::Bot other(server);
  other.enterAs("nell");
  ASSERT_EQ(other.send(eMessageArena_ArenaInfo_C), 0u);
  const Standing theirs = other.got<Standing>();
  // The win swapped two places and freed none. With a foot of 500, the beaten contender now holds
  // 500 and the newcomer gets 501.
  EXPECT_EQ(theirs.rank(), foot + 1);
  ASSERT_EQ(theirs.opponents(4).rank(), foot);
  EXPECT_EQ(theirs.opponents(4).roleid(), target.roleid());
}

TEST_F(Arena, TheBattleIsFoughtAgainstTheFormationThatTheStandingOffered) {
  // Copied, because the standing is a temporary that ends with this statement.
  const Standing::Opponent opponent = standing().opponents(0);
  ASSERT_GT(opponent.formation_size(), 0);
  ASSERT_EQ(challenge(opponent), 0u);
  const auto dealt = bot.got<battle::MessageChallengeResponse>();
  // Stops the test on unequal sizes, so the loop below can use one index for both lists. It also
  // relies on both having the same order.
  ASSERT_EQ(dealt.other().soldiers_size(), opponent.formation_size()) << opponent.rolename();
  for (int i = 0; i < opponent.formation_size(); ++i) {
    const auto& offered = opponent.formation(i);
    const auto& soldier = dealt.other().soldiers(i);
    EXPECT_EQ(soldier.id(), offered.heroid()) << i;
    EXPECT_EQ(soldier.level(), offered.level()) << i;
    EXPECT_EQ(soldier.star(), offered.star()) << i;
    EXPECT_EQ(soldier.position(), offered.position()) << i;
  }
}

TEST_F(Arena, ARoleWhoIsChallengedHearsOfItInHisRecords) {
  server.createRole("nell", "Nell");
  test::Bot other(server);
  other.enterAs("nell");
  // She has to ask before the veteran does: that puts her one place above him, where he is offered
  // her as the nearest.
  ASSERT_EQ(other.send(eMessageArena_ArenaInfo_C), 0u);
  const uint32_t hers = other.got<Standing>().rank();
  const Standing mine = standing();
  ASSERT_EQ(mine.opponents(4).rank(), hers) << "the nearest above is offered";
  ASSERT_EQ(challenge(mine.opponents(4)), 0u);
  // Either outcome is accepted, so the checks below work out what they expect from it.
  const EnumBattleResult result = fightOut();

  ASSERT_EQ(other.send(eMessageArena_PKRecords_C), 0u);
  const auto records = other.got<arena::MessageGetPKRecordsResponse>();
  ASSERT_EQ(records.records_size(), 1);
  EXPECT_EQ(records.records(0).rolename(), "Aren");
  EXPECT_EQ(records.records(0).method(), 2u);
  EXPECT_EQ(records.records(0).result(), result == EnumBattleResult::Win ? 2u : 1u);
  ASSERT_EQ(other.send(eMessageArena_ArenaInfo_C), 0u);
  // The veteran stood at hers + 1, so a win for him moves her there; otherwise she keeps her
  // place.
  EXPECT_EQ(other.got<Standing>().rank(), result == EnumBattleResult::Win ? hers + 1 : hers);
}

TEST_F(Arena, ChallengesAreRefusedOutsideTheOfferTheCoolDownAndTheDaysFights) {
  Standing now = standing();
  Standing::Opponent stranger = now.opponents(0);
  // One place above the farthest offer, and so not among the places offered, though the role id is
  // a real one.
  stranger.set_rank(now.opponents(0).rank() - 1);
  EXPECT_EQ(challenge(stranger), battle::eErrorcodeBattle_CantChallengePlace);
  EXPECT_EQ(bot.send(eMessageArena_ClearPKCD_C), arena::eErrorcodeArena_CantClearCD) << "nothing to clear";

  ASSERT_EQ(challenge(now.opponents(4)), 0u);
  // The outcome does not matter here: won or lost, it uses up one of the day's fights.
  fightOut();
  now = standing();
  EXPECT_EQ(challenge(now.opponents(4)), battle::eErrorcodeBattle_ChallengeInCD);
  EXPECT_EQ(server.deedsCounted("veteran", server::QuestGoal::ArenaFights), 1u) << "refusals are no fights";
  const uint32_t money = server.balance("veteran", Property::Money);
  ASSERT_EQ(bot.send(eMessageArena_ClearPKCD_C), 0u);
  EXPECT_EQ(bot.got<arena::MessageClearPKCDResponse>().cdtime(), 0u);
  EXPECT_EQ(server.balance("veteran", Property::Money), money - 20);

  // A fight can be bought only when the day's own are used up. One has been fought so far, so this
  // is refused.
  arena::MessageBuyPKTimesRequest buy;
  buy.set_times(1);
  EXPECT_EQ(bot.send(buy), arena::eErrorcodeArena_CantBuytimes) << "fights are left";
  // Fights two to five. The wait avoids the refusal for the cool-down, and the new standing is
  // needed because a win changes the offers.
  for (int fight = 1; fight < 5; ++fight) {
    wait();
    const Standing offer = standing();
    ASSERT_EQ(challenge(offer.opponents(4)), 0u);
    fightOut();
  }
  // With the cool-down over, the refusal below can only come from the lack of fights.
  wait();
  now = standing();
  EXPECT_EQ(now.pktimes(), 5u);
  EXPECT_EQ(challenge(now.opponents(4)), battle::eErrorcodeBattle_ChallengeNoTimes);
  buy.set_times(2);
  EXPECT_EQ(bot.send(buy), arena::eErrorcodeArena_BuyOneTimes);
  buy.set_times(1);
  const uint32_t before = server.balance("veteran", Property::Money);
  ASSERT_EQ(bot.send(buy), 0u);
  EXPECT_EQ(bot.got<arena::MessageBuyPKTimesResponse>().times(), 1u);
  EXPECT_EQ(server.balance("veteran", Property::Money), before - 20) << "the first price of the ladder";
  EXPECT_EQ(bot.send(buy), arena::eErrorcodeArena_CantBuytimes) << "the bought fight is not used yet";
  // The standing taken before the purchase still holds, as no battle has been fought since.
  ASSERT_EQ(challenge(now.opponents(4)), 0u);
  fightOut();
  EXPECT_EQ(standing().buytimes(), 1u);
  // Five fights of the day and the bought one; the refused challenges add nothing.
  EXPECT_EQ(server.deedsCounted("veteran", server::QuestGoal::ArenaFights), 6u);

  // A role below the VIP level that clears the wait is told so.
  server.createRole("nell", "Nell");
  test::Bot poor(server);
  poor.enterAs("nell");
  ASSERT_EQ(poor.send(eMessageArena_ArenaInfo_C), 0u);
  const Standing theirs = poor.got<Standing>();
  battle::MessageChallengeRequest request;
  request.set_method(battle::MessageChallengeRequest::eMethod_Promote);
  EXPECT_EQ(poor.send(request), battle::eErrorcodeBattle_ArenaCantPromote) << "far from the group above";
  request.set_method(battle::MessageChallengeRequest::eMethod_Challenge);
  request.set_place(theirs.opponents(4).rank());
  request.set_roleid(theirs.opponents(4).roleid());
  ASSERT_EQ(poor.send(request), 0u);
  EXPECT_EQ(poor.send(eMessageArena_ClearPKCD_C), arena::eErrorcodeArena_ViplevelLimit);
}

TEST_F(Arena, APromotionWinTakesTheGroupAboveAndItsRewardsComeWithTheNextStanding) {
  // Climb by the farthest offer until the group's promotion line is reached.
  Standing now = standing();
  // A lower groupRank is nearer to the top of the group, and promotion is open from 10 on. Taking
  // the farthest offer climbs fastest; the limit of six ends the loop even if the line is not
  // reached, and the assertion after it then fails.
  for (int climb = 0; climb < 6 && rules::arenaGroupOf(now.rank()).groupRank > 10; ++climb) {
    ASSERT_EQ(challenge(now.opponents(0)), 0u);
    ASSERT_EQ(fightOut(), EnumBattleResult::Win);
    wait();
    now = standing();
  }
  const rules::GroupRank before = rules::arenaGroupOf(now.rank());
  ASSERT_LE(before.groupRank, 10u);
  battle::MessageChallengeRequest request;
  request.set_method(battle::MessageChallengeRequest::eMethod_Promote);
  ASSERT_EQ(bot.send(request), 0u);
  // The request names no opponent; the server picks the last place of the group above. At rank 105
  // and fifth in the group, that would be 105 - 5 = 100.
  EXPECT_EQ(bot.got<battle::MessageChallengeResponse>().place(), now.rank() - before.groupRank);
  ASSERT_EQ(fightOut(), EnumBattleResult::Win);

  const Standing after = standing();
  EXPECT_EQ(after.pktimes(), now.pktimes()) << "a promotion is not one of the day's fights";
  // Only the climbing fights were counted, so both numbers still match the standing from before
  // the promotion.
  EXPECT_EQ(server.deedsCounted("veteran", server::QuestGoal::ArenaFights), now.pktimes()) << "nor of the quests'";
  // Groups are numbered from the top, so a smaller id is a higher group.
  EXPECT_LT(rules::arenaGroupOf(after.rank()).groupId, before.groupId);
  // Read after the standing above, because the notice comes with that request and not with the
  // battle's result.
  const auto notice = bot.got<arena::MessageDanRewardsNotify>();
  EXPECT_EQ(notice.dan(), rules::arenaGroupOf(after.rank()).groupId);
  EXPECT_GT(notice.rewards_size(), 0);
  ASSERT_EQ(bot.send(eMessageArena_ArenaInfo_C), 0u);
  EXPECT_THAT(bot.inboxIds(), testing::Not(testing::Contains(eMessageArena_DanRewards_S))) << "told once";
}

TEST_F(Arena, TheArenaRankingsFollowTheLadderAndAContendersSummaryShowsHisHeroes) {
  // Asking for the standing first gives the veteran a place on the ladder, which the ranking must
  // then repeat.
  const uint32_t place = standing().rank();
  msg::role::MessageGetRankListRequest ask;
  ask.set_type(msg::eRankType_Arena6);
  ASSERT_EQ(bot.send(ask), 0u);
  const auto whole = bot.got<msg::role::MessageGetRankListResponse>();
  EXPECT_EQ(whole.rank(), place) << "told beyond the listed rows";
  ASSERT_EQ(whole.ranklist_size(), 50);
  // The rows start at rank 1 and leave no gap.
  for (int row = 0; row < whole.ranklist_size(); ++row) EXPECT_EQ(whole.ranklist(row).rank(), row + 1u);

  ask.set_type(msg::eRankType_Arena2);  // the second group
  ASSERT_EQ(bot.send(ask), 0u);
  const auto group = bot.got<msg::role::MessageGetRankListResponse>();
  ASSERT_GT(group.ranklist_size(), 0);
  for (const auto& row : group.ranklist()) EXPECT_EQ(rules::arenaGroupOf(row.rank()).groupId, 2u);

  msg::role::MessageGetRoleInfoRequest summary;
  summary.set_roleid(whole.ranklist(0).roleid());
  ASSERT_EQ(bot.send(summary), 0u);
  const auto champion = bot.got<msg::role::MessageGetRoleInfoResponse>();
  EXPECT_EQ(champion.role().rolename(), whole.ranklist(0).rolename());
  EXPECT_EQ(champion.role().herogroup_size(), 5);
}

}  // namespace
