/*
 * Checks how the server deals a battle and settles it. An enter request brings back the seeds and
 * the soldiers, the test fights the same battle in a local BattleSimulation, and the report sends
 * result, grade and spell orders for the server to replay. A report that the replay does not
 * confirm is refused and leaves the battle open; a confirmed one pays and closes it. The later
 * tests cover equipment, the conditions for entering, and the other battle modes by the same path.
 */
#include <gmock/gmock.h>

#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/rules/StoryRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "activity.pb.h"
#include "arena.pb.h"
#include "base.pb.h"
#include "battle.pb.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace battle = msg::battle;
using testing::Contains;
using Property = PropertyTypeEnum;

constexpr uint32_t kFirstLevel = 101;
constexpr uint32_t kFirstJar = 20004;  ///< of the team battles

// The helpers are used in a fixed order: enter a level, fight what was dealt, then report that
// fight. The configuration is loaded anew for each test and dropped afterwards.
class Battles : public testing::Test {
 protected:
  Battles() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    bot.enterAs("veteran");
  }
  ~Battles() override { CfgMgr::destroy(); }

  /// Fights the battle as the client would, with auto fight on.
  static BattleSimulation& fight(BattleSimulation& battle, BattleEntry entry, const google::protobuf::Message& reply) {
    // The caller fills in type and zone, and the reply adds the sides and seeds, so this must come
    // before load. The entry is taken by value, so the caller's own is left as it was.
    entry.read(reply);
    EXPECT_TRUE(battle.load(entry));
    battle.setAutoFight(true);
    EXPECT_TRUE(battle.runToEnd());
    return battle;
  }

  // Valid only after the simulation has run to its end. The zone must be that of the open battle,
  // or the server answers that the player is not in it.
  static battle::MessageBattleResultRequest report(const BattleSimulation& fought, uint32_t zone) {
    battle::MessageBattleResultRequest request;
    request.set_levelid(zone);
    // The cast relies on both enums using the same numbers.
    request.set_result(static_cast<battle::BattleResult>(fought.getResult()));
    request.set_grade(fought.calcResultStar());
    // The server's replay needs the spells at the same indices, so the orders are copied as the
    // simulation kept them.
    for (const auto& [index, casters] : fought.getOrders()) {
      auto& order = *request.add_orders();
      order.set_index(index);
      for (const uint32_t caster : casters) order.add_orderlist(caster);
    }
    return request;
  }

  // May be called again while a battle is open: the level is then dealt anew from the player's
  // present state.
  battle::MessageIntoLevelsResponse enterFirstLevel() {
    battle::MessageIntoLevelsRequest request;
    request.set_level(kFirstLevel);
    EXPECT_EQ(bot.send(request), 0u);
    return bot.got<battle::MessageIntoLevelsResponse>();
  }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(Battles, AStoryLevelIsDealtTheFormationAndPaidForWhenItsReplayConfirmsTheWin) {
  const battle::MessageIntoLevelsResponse entry = enterFirstLevel();
  // Saved after the level was entered, so the loss of strength found at the end belongs to the
  // result and not to the entry.
  const test::SavedPlayer before = server.player("veteran");
  // A set drops equal values, so it has six members only if no two seeds are alike.
  std::set<uint32_t> seeds{entry.seed1(), entry.seed2(), entry.seed3(), entry.seed4(), entry.seed5(), entry.seed6()};
  EXPECT_EQ(seeds.size(), 6u);
  std::vector<uint32_t> formation;
  // The saved formation keeps empty slots as 0, and no soldier is dealt for those.
  for (const uint32_t hero : before.formation()) {
    if (hero != 0) formation.push_back(hero);
  }
  ASSERT_EQ(entry.group().soldiers_size(), std::ssize(formation));
  for (const auto& soldier : entry.group().soldiers()) {
    EXPECT_THAT(formation, Contains(soldier.id()));
    // Positions count from 1 and the list from 0: the soldier at position 3 is formation(2).
    EXPECT_EQ(before.formation(static_cast<int>(soldier.position()) - 1), soldier.id());
    EXPECT_GT(soldier.factor().maxhp(), 0u);
    EXPECT_GT(soldier.factor().attack(), 0u);
  }

  BattleSimulation battle;
  fight(battle, {.type = EnumBattleType::Story, .zoneId = kFirstLevel}, entry);
  ASSERT_EQ(battle.getResult(), EnumBattleResult::Win);
  ASSERT_EQ(bot.send(report(battle, kFirstLevel)), 0u);

  const auto reply = bot.got<battle::MessageBattleResultResponse>();
  EXPECT_EQ(reply.result(), battle::eBattleResult_Win);
  EXPECT_EQ(reply.grade(), battle.calcResultStar());
  EXPECT_FALSE(reply.basic().empty());
  // The rewards are pushed before the reply.
  const std::vector<uint16_t> ids = bot.inboxIds();
  EXPECT_THAT(ids, Contains(eMessageRole_PropChange_S));
  // The reply must be the last message, so that a client has the new property values when it shows
  // the result.
  EXPECT_EQ(ids.back(), eMessageBattle_Result_S);

  const test::SavedPlayer after = server.player("veteran");
  EXPECT_EQ(after.story().grades().at(kFirstLevel), battle.calcResultStar());
  EXPECT_LT(server.balance("veteran", Property::Strength),
            before.properties().at(static_cast<uint32_t>(Property::Strength)));
  // A settled battle is removed from the saved player.
  EXPECT_FALSE(after.has_battle());
}

TEST_F(Battles, AResultThatTheReplayDoesNotReachIsRefusedAndTheBattleStaysOpen) {
  const battle::MessageIntoLevelsResponse entry = enterFirstLevel();
  BattleSimulation battle;
  fight(battle, {.type = EnumBattleType::Story, .zoneId = kFirstLevel}, entry);
  // Saved with the battle still open, so the comparison below shows that the refusals changed
  // nothing, the open battle included.
  const test::SavedPlayer before = server.player("veteran");

  battle::MessageBattleResultRequest wrongGrade = report(battle, kFirstLevel);
  // Picks a grade that surely differs: 3 becomes 2, and any other becomes 3.
  wrongGrade.set_grade(wrongGrade.grade() == 3 ? 2 : 3);
  EXPECT_EQ(bot.send(wrongGrade), battle::eErrorcodeBattle_ResultInnerError);

  battle::MessageBattleResultRequest extraSpell = report(battle, kFirstLevel);
  // The report is true but for this one order, so the refusal can only come from it.
  auto& order = *extraSpell.add_orders();
  order.set_index(0);
  order.add_orderlist(0x10007);  // nobody
  EXPECT_EQ(bot.send(extraSpell), battle::eErrorcodeBattle_ResultInnerError);

  battle::MessageBattleResultRequest otherLevel = report(battle, kFirstLevel);
  // The level is compared with the open battle, which gives another error than a replay that
  // disagrees.
  otherLevel.set_levelid(kFirstLevel + 1);
  EXPECT_EQ(bot.send(otherLevel), battle::eErrorcodeBattle_ResultNotInCopy);
  EXPECT_EQ(server.player("veteran").DebugString(), before.DebugString());

  // The true account is still taken, once.
  EXPECT_EQ(bot.send(report(battle, kFirstLevel)), 0u);
  // The same report fails the second time because the first one closed the battle.
  EXPECT_EQ(bot.send(report(battle, kFirstLevel)), battle::eErrorcodeBattle_ResultNotInCopy);
}

TEST_F(Battles, AnEscapeIsTakenWithoutOrdersOrRewards) {
  enterFirstLevel();
  // Read after entering, so the check at the end shows that the escape itself costs no strength.
  const uint32_t strength = server.balance("veteran", Property::Strength);
  // Neither grade nor orders are set: an escape is accepted without an account of the fight.
  battle::MessageBattleResultRequest escape;
  escape.set_levelid(kFirstLevel);
  escape.set_result(battle::eBattleResult_Escape);
  ASSERT_EQ(bot.send(escape), 0u);
  EXPECT_EQ(bot.got<battle::MessageBattleResultResponse>().result(), battle::eBattleResult_Escape);
  EXPECT_TRUE(bot.got<battle::MessageBattleResultResponse>().basic().empty());
  EXPECT_EQ(server.balance("veteran", Property::Strength), strength);
}

TEST_F(Battles, AWornPieceStrengthensItsWearerInTheDealtFormation) {
  const auto strength = [](const battle::CombatGroup::Soldier& soldier) {
    // Widening the first term makes the whole sum 64 bits wide, so three large 32-bit values
    // cannot overflow.
    return uint64_t{soldier.factor().maxhp()} + soldier.factor().attack() + soldier.factor().defence();
  };
  const battle::CombatGroup bare = enterFirstLevel().group();
  const uint32_t wearer = bare.soldiers(0).id();
  bool dressed = false;
  // Dresses only the first piece of equipment found. The place and the hero's id are set together,
  // as an item is worn by someone only with both.
  server.edit("veteran", [wearer, &dressed](auto& player) {
    for (auto& item : *player.mutable_items()) {
      if (!item.has_equip() || dressed) continue;
      item.mutable_base()->set_place(kPlaceWorn);
      item.mutable_equip()->set_heroid(wearer);
      dressed = true;
    }
  });
  // Without a piece to wear the comparison below would have nothing to show.
  ASSERT_TRUE(dressed);
  // Entered a second time, because the factors are worked out when the battle is dealt.
  const battle::CombatGroup worn = enterFirstLevel().group();
  EXPECT_GT(strength(worn.soldiers(0)), strength(bare.soldiers(0)));
  // The second soldier is the control: the piece must help its wearer alone.
  EXPECT_EQ(strength(worn.soldiers(1)), strength(bare.soldiers(1)));
}

TEST_F(Battles, AStoryLevelIsRefusedToAPlayerWhoMayNotFightItYet) {
  battle::MessageIntoLevelsRequest request;
  // An id outside the story's levels, refused with a general error rather than with a missing
  // condition.
  request.set_level(4242);
  EXPECT_EQ(bot.send(request), battle::eErrorcodeBattle_IntoLevelInnerError);

  server.createRole("ann");
  test::Bot newcomer{server};
  newcomer.enterAs("ann");
  // Level 102 needs 101 to be won first, which a new role has not done.
  request.set_level(kFirstLevel + 1);
  EXPECT_EQ(newcomer.send(request), battle::eErrorcodeBattle_IntoLevelPreNotFinish);
  server.edit("ann",
              [](auto& player) { (*player.mutable_properties())[static_cast<uint32_t>(Property::Strength)] = 0; });
  // Back to the first level, which has no level before it, so that the lack of strength is what
  // refuses her.
  request.set_level(kFirstLevel);
  EXPECT_EQ(newcomer.send(request), battle::eErrorcodeBattle_IntoLevelStrNotEnough);
  EXPECT_FALSE(server.player("ann").has_battle());
}

/// Every mode with a request is dealt six seeds and the formation, and the battle is replayed on its result.
TEST_F(Battles, EveryModeIsDealtItsSidesAndReplayedOnItsResult) {
  // One row of the table: enter sends the request and returns the server's code, and reply fetches
  // the answer as a plain Message, so that one loop can read replies of different types.
  struct Mode {
    EnumBattleType type;
    uint32_t zone;
    std::function<uint32_t(test::Bot&)> enter;
    std::function<std::unique_ptr<google::protobuf::Message>(test::Bot&)> reply;
  };
  // The request is captured by value, because the returned function is called long after the
  // argument is gone.
  const auto plain = [](auto request) { return [request](test::Bot& bot) { return bot.send(request); }; };
  // The argument serves only to name the type; its content is never used.
  const auto got = [](auto message) {
    return [](test::Bot& bot) -> std::unique_ptr<google::protobuf::Message> {
      return std::make_unique<decltype(message)>(bot.got<decltype(message)>());
    };
  };
  // The arena fights one of the opponents that the standing offers.
  const auto arena = [](test::Bot& bot) {
    EXPECT_EQ(bot.send(eMessageArena_ArenaInfo_C), 0u);
    const auto standing = bot.got<msg::arena::MessageGetArenaInfoResponse>();
    battle::MessageChallengeRequest request;
    request.set_method(battle::MessageChallengeRequest::eMethod_Challenge);
    request.set_place(standing.opponents(0).rank());
    request.set_roleid(standing.opponents(0).roleid());
    return bot.send(request);
  };
  battle::MessageEnterTowerLevelRequest tower;
  tower.set_floor(1);
  // The boss is fought from its hall, beyond the boss line.
  const auto boss = [](test::Bot& bot) {
    // The order counts: enter the hall, walk past the line, then attack.
    msg::activity::MessageEnterBossHall hall;
    hall.set_activityid(701);
    EXPECT_EQ(bot.send(hall), 0u);
    msg::scene::MessageMoveInScene walk;
    walk.set_pos_x(1600);
    walk.set_pos_y(150);
    bot.post(walk.id(), walk.SerializePartialAsString());
    battle::MessageAttackBossRequest attack;
    attack.set_activity(701);
    attack.set_levelid(70101);
    return bot.send(attack);
  };
  battle::MessageEnterGoldExpLevelRequest gold;
  gold.set_activity(301);
  gold.set_level(30101);
  battle::MessageEnterGuardLevelRequest guard;
  guard.set_activity(401);
  guard.set_level(40101);
  const Mode modes[] = {
      {EnumBattleType::Warrior, 30101, plain(gold), got(battle::MessageEnterGoldExpLevelResponse())},
      {EnumBattleType::Guard, 40101, plain(guard), got(battle::MessageEnterGuardLevelResponse())},
      {EnumBattleType::Arena, kArenaZone, arena, got(battle::MessageChallengeResponse())},
      {EnumBattleType::Tower, 50001, plain(tower), got(battle::MessageEnterTowerLevelResponse())},
      {EnumBattleType::Rich, 999999, plain(battle::MessageEnterRichLevelRequest()),
       got(battle::MessageEnterRichLevelResponse())},
      {EnumBattleType::WorldBoss, 70101, boss, got(battle::MessageAttackBossResponse())},
      // The escort's rob and revenge battles need a cargo found or a robbery kept: its own tests fight them.
      {EnumBattleType::Team, kTeamZone, plain(battle::MessageTeamBattleRequest()),
       got(battle::MessageTeamBattleResponse())},
  };
  // A team battle is fought by a member of a team, at its target.
  msg::team::MessageCreateTeamRequest team;
  team.set_heroid(kFirstJar);
  ASSERT_EQ(bot.send(team), 0u);
  for (const Mode& mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode.type));
    ASSERT_EQ(mode.enter(bot), 0u);
    const auto reply = mode.reply(bot);
    // The activity is the level id without its last two digits: 30101 / 100 is 301, the activity
    // that the gold request names.
    BattleEntry entry{.type = mode.type, .zoneId = mode.zone, .activityId = mode.zone / 100, .jarId = kFirstJar};
    entry.read(*reply);
    ASSERT_NE(entry.own, nullptr);
    EXPECT_GT(entry.own->soldiers_size(), 0);
    // The last of the six seeds; a value here shows that the reply's seeds were read to the end.
    EXPECT_NE(entry.seeds[5], 0u);

    BattleSimulation battle;
    fight(battle, {.type = mode.type, .zoneId = mode.zone, .activityId = mode.zone / 100, .jarId = kFirstJar}, *reply);
    const battle::MessageBattleResultRequest honest = report(battle, entry.zoneId);
    // Same orders and grade with the opposite result, so only a replay can tell that it is false.
    // Its refusal must leave the battle open, or the honest report after it would fail.
    battle::MessageBattleResultRequest turned = honest;
    turned.set_result(battle.getResult() == EnumBattleResult::Win ? battle::eBattleResult_Lose
                                                                  : battle::eBattleResult_Win);
    EXPECT_EQ(bot.send(turned), battle::eErrorcodeBattle_ResultInnerError);
    ASSERT_EQ(bot.send(honest), 0u);
    EXPECT_EQ(bot.got<battle::MessageBattleResultResponse>().result(), honest.result());
  }
}

}  // namespace
