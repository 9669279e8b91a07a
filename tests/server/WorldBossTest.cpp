/*
 * Runs a boss activity and a guard dungeon on a test server whose clock the tests move. To hurt
 * the boss a bot must enter the hall, walk up to the boss's line, ask to attack, play the battle
 * in a local simulation and report it; skipping a step brings a refusal. Other bots in the same
 * hall show what the server tells everyone else. The boss's hit points, ranking and mails come
 * from the damage that roles have dealt, whether or not they are logged in.
 */
#include <gmock/gmock.h>

#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "activity.pb.h"
#include "battle.pb.h"
#include "mail.pb.h"
#include "scene.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"
#include "utils.pb.h"

namespace {

using namespace velmora;
namespace activity = msg::activity;
namespace battle = msg::battle;
namespace scene = msg::scene;
using Property = PropertyTypeEnum;

constexpr uint32_t kDragon = 701;  // comes on Wednesdays, from noon for nine hours
constexpr uint32_t kDragonLevel = 70101;
constexpr uint32_t kKing = 702;  // not on Wednesdays
// The clock starts here, inside the dragon's hours, so a test that leaves the time alone finds the
// hall open.
constexpr int64_t kNoon = test::Stage::kStartTime;
constexpr int kBossLine = 1500;

/// A role of level 30 with money to spend.
void makeFighter(test::TestServer& server, const std::string& account, const std::string& name) {
  server.createRole(account, name);
  // The level is set through the experience total in the config's row for level 30, so the config
  // must be parsed before this is called.
  const auto exp = cfgRow<ExpLvCfg>(30)->getExp_total();
  server.edit(account, [exp](auto& player) {
    (*player.mutable_properties())[static_cast<uint32_t>(Property::Exp)] = exp;
    (*player.mutable_properties())[static_cast<uint32_t>(Property::Money)] = 1000;
  });
}

/// Fights the battle that the reply opens as the client would, on auto, and reports it.
void fightAndReport(test::Bot& bot, BattleSimulation& battle, BattleEntry entry,
                    const google::protobuf::Message& entered) {
  // The entry is a copy, which the reply then completes, while the simulation belongs to the
  // caller, who can look at its result afterwards. A failing ASSERT leaves this function but not
  // the test that called it.
  entry.read(entered);
  ASSERT_TRUE(battle.load(entry));
  battle.setAutoFight(true);
  ASSERT_TRUE(battle.runToEnd());
  battle::MessageBattleResultRequest report;
  report.set_levelid(entry.zoneId);
  report.set_result(static_cast<battle::BattleResult>(battle.getResult()));
  report.set_grade(battle.calcResultStar());
  for (const auto& [index, casters] : battle.getOrders()) {
    auto& order = *report.add_orders();
    order.set_index(index);
    for (const uint32_t caster : casters) order.add_orderlist(caster);
  }
  EXPECT_EQ(bot.send(report), 0u);
}

class WorldBoss : public testing::Test {
 protected:
  WorldBoss() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    makeFighter(server, "ann", "Ann");
    makeFighter(server, "bob", "Bob");
  }
  ~WorldBoss() override { CfgMgr::destroy(); }

  static uint32_t enterHall(test::Bot& bot, uint32_t activityId = kDragon) {
    activity::MessageEnterBossHall request;
    request.set_activityid(activityId);
    return bot.send(request);
  }
  // Posted without waiting for an answer, so a test learns of the move from another bot's inbox or
  // from the next request. Partial serialization skips the check for required fields that are not
  // set.
  static void walk(test::Bot& bot, int x, int y = 150) {
    scene::MessageMoveInScene move;
    move.set_direction(-1);
    move.set_pos_x(x);
    move.set_pos_y(y);
    bot.post(move.id(), move.SerializePartialAsString());
  }
  static uint32_t attack(test::Bot& bot) {
    battle::MessageAttackBossRequest request;
    request.set_activity(kDragon);
    request.set_levelid(kDragonLevel);
    return bot.send(request);
  }
  template <class Request>
  static Request forDragon() {
    Request request;
    request.set_activityid(kDragon);
    return request;
  }
  // More than a read: asking for the boss also tells the server that the client is back in the
  // hall, which ends the repeated sending of the hall after a battle.
  static activity::MessageGetBossInfoResponse bossInfo(test::Bot& bot) {
    EXPECT_EQ(bot.send(forDragon<activity::MessageGetBossInfoRequest>()), 0u);
    return bot.got<activity::MessageGetBossInfoResponse>();
  }

  /// Walks up to the boss, fights it as the client would and reports the battle.
  static BattleSimulation& fight(test::Bot& bot, BattleSimulation& battle) {
    // The bot must already be in the hall and out of its cool-down. The walk comes first, because
    // an attack from short of the line is refused.
    walk(bot, kBossLine + 20);
    EXPECT_EQ(attack(bot), 0u);
    fightAndReport(bot, battle, {.type = EnumBattleType::WorldBoss, .zoneId = kDragonLevel, .activityId = kDragon},
                   bot.got<battle::MessageAttackBossResponse>());
    return battle;
  }

  /// Someone who is not playing has dealt all but `left` of the boss's hit points.
  void woundBoss(uint32_t left) {
    server.createRole("cid", "Cid");
    server.edit("cid", [left](auto& player) {
      auto& part = *player.mutable_world_boss();
      // Whole days, as the division drops the hour. The damage is the boss's full hit points less
      // `left`, so `left` must not be greater than those.
      part.set_day(static_cast<int>(kNoon / 86400));
      part.set_activity(kDragon);
      part.set_damage(rules::bossHitPoints(15) - left);
    });
  }

  test::TestServer server;
};

TEST_F(WorldBoss, TheHallIsEnteredAndLeftInTheOrderThatTheClientWaitsFor) {
  test::Bot ann(server);
  const uint64_t annId = ann.enterAs("ann");
  test::Bot bob(server);
  bob.enterAs("bob");

  ASSERT_EQ(enterHall(ann), 0u);
  ASSERT_THAT(ann.inboxIds(), testing::IsSupersetOf({eMessageScene_EnterScene_S, eMessageScene_UnitList_S}));
  const auto entry = ann.got<scene::MessageEnterScene>();
  EXPECT_EQ(entry.sceneid(), 2u);
  EXPECT_LT(entry.pos_x(), kBossLine) << "fighters come in short of the boss";
  EXPECT_GE(ann.got<scene::MessageUnitList>().list_size(), 3) << "a few walkers are always there";
  bob.poll();
  EXPECT_EQ(bob.got<scene::MessageUnitLeave>().roleid(), annId) << "the town sees her go";

  ASSERT_EQ(enterHall(bob), 0u);
  ann.poll();
  EXPECT_EQ(ann.got<scene::MessageUnitEnter>().unit().rolename(), "Bob");
  walk(ann, 900, 120);
  bob.poll();
  const auto moves = bob.all<scene::MessageMoveInScene>();
  // The hall has walkers of its own, so the search is for Ann's step among all moves received and
  // not for the first or the last one.
  EXPECT_TRUE(
      std::ranges::any_of(moves, [&](const auto& move) { return move.roleid() == annId && move.pos_x() == 900; }));

  // Leaving is told by the town's scene and then by a report without a fault under the leave's id.
  EXPECT_EQ(ann.send(eMessageScene_LeaveScene_C), 0u);
  // Both searches run over this one copy of the inbox, since positions can be compared only within
  // the same container.
  std::vector<uint16_t> ids = ann.inboxIds();
  const auto town = std::ranges::find(ids, eMessageScene_EnterScene_S);
  const auto done = std::ranges::find(ids, eMessageUtils_Errorcode_S);
  ASSERT_NE(town, ids.end());
  ASSERT_NE(done, ids.end());
  EXPECT_LT(town, done);
  EXPECT_EQ(ann.got<scene::MessageEnterScene>().resource(), 1u);
  const auto report = ann.got<msg::utils::MessageUtilsErrorcode>();
  EXPECT_EQ(report.cmd(), eMessageScene_LeaveScene_C);
  EXPECT_EQ(report.result(), 0u);
  bob.poll();
  EXPECT_EQ(bob.got<scene::MessageUnitLeave>().roleid(), annId);
}

TEST_F(WorldBoss, TheHallIsRefusedOutsideTheBossesTimeAndBelowItsLevel) {
  test::Bot ann(server);
  ann.enterAs("ann");
  EXPECT_EQ(enterHall(ann, kKing), activity::eErrorcodeActivity_BossNotStart) << "not a day of his";
  // This id belongs to a guard dungeon, so it is refused as the wrong sort of activity and not for
  // the time.
  EXPECT_EQ(enterHall(ann, 401), activity::eErrorcodeActivity_BossSortInvalid5);
  server.setClock(kNoon - 60);
  EXPECT_EQ(enterHall(ann), activity::eErrorcodeActivity_BossNotStart);
  // The opening second belongs to the boss's time and the closing one does not: entry works at
  // noon and is refused exactly nine hours later. The clock then goes back to noon, so that Dee is
  // refused for her level alone.
  server.setClock(kNoon + 9 * 3600);
  EXPECT_EQ(enterHall(ann), activity::eErrorcodeActivity_BossHasEnd);
  server.setClock(kNoon);
  server.createRole("dee", "Dee");
  test::Bot dee(server);
  dee.enterAs("dee");
  EXPECT_EQ(enterHall(dee), activity::eErrorcodeActivity_BossLevelNotEnough);
}

TEST_F(WorldBoss, AnAttackNeedsTheHallTheLineAndNoCoolDown) {
  test::Bot ann(server);
  ann.enterAs("ann");
  EXPECT_EQ(attack(ann), battle::eErrorcodeBattle_NotInBossHall);
  ASSERT_EQ(enterHall(ann), 0u);
  walk(ann, 600);
  EXPECT_EQ(attack(ann), battle::eErrorcodeBattle_NotNearByBoss);

  const uint32_t full = rules::bossHitPoints(15);
  EXPECT_EQ(bossInfo(ann).bosshp(), full);
  BattleSimulation battle;
  fight(ann, battle);
  const auto after = bossInfo(ann);
  ASSERT_GT(after.damage(), 0u);
  EXPECT_EQ(after.bosshp(), full - after.damage());
  // After a single attack the last damage and the total are the same number.
  EXPECT_EQ(after.lastdamage(), after.damage());
  EXPECT_EQ(after.attacktimes(), 1u);
  EXPECT_GT(after.revivetime(), static_cast<uint64_t>(kNoon));
  // Ann walks up again because the hall puts a fighter back short of the line after a battle.
  // Without this the refusal could be for the distance and not for the cool-down.
  walk(ann, kBossLine + 20);
  EXPECT_EQ(attack(ann), battle::eErrorcodeBattle_HashBeenInReviveCD);

  // A revive ends the cool-down for the price of the first revive; without one running it is refused.
  EXPECT_EQ(ann.send(forDragon<activity::MessageBossReviveRequest>()), 0u);
  EXPECT_EQ(ann.got<activity::MessageBossReviveResponse>().times(), 1u);
  EXPECT_EQ(server.balance("ann", Property::Money), 1000u - rules::bossRevivePrice(0));
  EXPECT_EQ(ann.send(forDragon<activity::MessageBossReviveRequest>()), activity::eErrorcodeActivity_BossNotInCD);
  EXPECT_EQ(attack(ann), 0u);
}

TEST_F(WorldBoss, ABattleLowersTheBossForEveryoneInTheHallAndRanksItsFighters) {
  test::Bot ann(server);
  const uint64_t annId = ann.enterAs("ann");
  test::Bot bob(server);
  bob.enterAs("bob");
  ASSERT_EQ(enterHall(ann), 0u);
  ASSERT_EQ(enterHall(bob), 0u);
  BattleSimulation battle;
  fight(ann, battle);
  bob.poll();
  const auto hp = bob.got<activity::MessageBossHpNotify>();
  EXPECT_EQ(hp.totalhp(), rules::bossHitPoints(15));
  EXPECT_EQ(hp.hp(), bossInfo(bob).bosshp());

  ASSERT_EQ(bob.send(forDragon<activity::MessageDamageListRequest>()), 0u);
  const auto ranking = bob.got<activity::MessageDamageListResponse>();
  EXPECT_EQ(ranking.damage(), 0u);
  // Bob is in the hall but has dealt nothing, so he has no place in the list.
  ASSERT_EQ(ranking.damagelist_size(), 1);
  EXPECT_EQ(ranking.damagelist(0).roleid(), annId);
  EXPECT_EQ(ranking.damagelist(0).damage(), bossInfo(ann).damage());
}

TEST_F(WorldBoss, TheHallIsSentAgainAfterABattleUntilTheClientAsksForTheBoss) {
  test::Bot ann(server);
  ann.enterAs("ann");
  ASSERT_EQ(enterHall(ann), 0u);
  BattleSimulation battle;
  fight(ann, battle);
  // Each second that passes brings the hall again, and the last copy is checked because several
  // may have arrived. The position is short of the boss, as on a first entry.
  for (int tick = 1; tick <= 3; ++tick) {
    server.setClock(kNoon + tick);
    ann.poll();
    const auto entries = ann.all<scene::MessageEnterScene>();
    ASSERT_FALSE(entries.empty()) << tick;
    EXPECT_EQ(entries.back().sceneid(), 2u);
    EXPECT_LT(entries.back().pos_x(), kBossLine);
  }
  bossInfo(ann);
  // Well past the next second at which the hall would have been sent again, so an empty inbox
  // shows that the sending has stopped.
  server.setClock(kNoon + 10);
  ann.poll();
  EXPECT_TRUE(ann.all<scene::MessageEnterScene>().empty());
}

TEST_F(WorldBoss, InspiresCostTheirPriceUpToTheLimitAndLendTheNextBattleTheirStatus) {
  test::Bot ann(server);
  ann.enterAs("ann");
  ASSERT_EQ(enterHall(ann), 0u);
  uint32_t bought = 0;
  uint32_t paid = 0;
  // An inspire may fail, so the number bought is not the number tried. Forty tries bound the loop,
  // and the ASSERT after it tells if they were not enough to reach the limit.
  for (int tries = 0; tries < 40 && bought < rules::bossInspireLimit(); ++tries) {
    const uint32_t code = ann.send(forDragon<activity::MessageBossInspireRequest>());
    if (code == activity::eErrorcodeActivity_BossInspireFaild) continue;  // a failed one costs nothing
    ASSERT_EQ(code, 0u);
    // The price depends on how many were bought before: the first costs bossInspirePrice(0). The
    // count therefore goes up in the line below, after the price is added.
    paid += rules::bossInspirePrice(bought);
    EXPECT_EQ(ann.got<activity::MessageBossInspireResponse>().value(), ++bought);
  }
  ASSERT_EQ(bought, rules::bossInspireLimit());
  EXPECT_EQ(server.balance("ann", Property::Money), 1000u - paid);
  EXPECT_EQ(ann.send(forDragon<activity::MessageBossInspireRequest>()), activity::eErrorcodeActivity_BossLevelLimit);

  walk(ann, kBossLine + 20);
  ASSERT_EQ(attack(ann), 0u);
  const auto entered = ann.got<battle::MessageAttackBossResponse>();
  EXPECT_EQ(entered.insbuff(), rules::bossInspireStatus());
  EXPECT_EQ(entered.bufflv(), bought);
}

TEST_F(WorldBoss, TheLastBlowFellsTheBossAndEveryFighterHasTheMailsOfHisPlace) {
  // Cid has dealt all but one hit point, so any damage from Ann fells the boss and still leaves
  // her second behind him.
  woundBoss(1);
  test::Bot ann(server);
  ann.enterAs("ann");
  ASSERT_EQ(enterHall(ann), 0u);
  BattleSimulation battle;
  fight(ann, battle);
  EXPECT_EQ(battle.getResult(), EnumBattleResult::Win);
  EXPECT_EQ(ann.got<activity::MessageBossHpNotify>().hp(), 0u);
  EXPECT_EQ(bossInfo(ann).bosshp(), 0u);

  const std::vector<int> mails = rules::bossRewardMails(15);
  const auto titles = [](const test::SavedPlayer& player) {
    std::vector<std::string> found;
    for (const auto& mail : player.mails()) found.push_back(mail.title());
    return found;
  };
  const auto titleOf = [](int mail) { return cfgRow<MailCfg>(mail)->getName(); };
  // Ann struck the last blow and came second, which brings her the mails at 0 and 2; Cid came
  // first and has the one at 1. Titles are read from the config, so changed wording does not break
  // the test.
  EXPECT_THAT(titles(server.player("ann")), testing::IsSupersetOf({titleOf(mails[0]), titleOf(mails[2])}));
  EXPECT_THAT(titles(server.player("cid")), testing::Contains(titleOf(mails[1]))) << "first place, while away";

  // The boss stays dead: the hall is shut, and the activity list tells who felled it.
  test::Bot bob(server);
  bob.enterAs("bob");
  EXPECT_EQ(enterHall(bob), activity::eErrorcodeActivity_BossHasEnd);
  ASSERT_EQ(bob.send(eMessageActivity_GetActivityList_C), 0u);
  const auto list = bob.got<activity::MessageGetActivityListResponse>();
  const auto dragon = std::ranges::find_if(list.list(), [](const auto& entry) { return entry.id() == kDragon; });
  ASSERT_NE(dragon, list.list().end());
  // The clock has stood at noon throughout, hence the first field; the third names the role that
  // struck the last blow.
  EXPECT_EQ(dragon->info(), std::to_string(kNoon) + "|0|Ann|15");
}

TEST_F(WorldBoss, WhenTheTimeRunsOutThePlacesHaveTheirMailsOnce) {
  test::Bot ann(server);
  ann.enterAs("ann");
  ASSERT_EQ(enterHall(ann), 0u);
  BattleSimulation battle;
  fight(ann, battle);
  const size_t before = server.player("ann").mails_size();
  server.setClock(kNoon + 9 * 3600);
  // The clock passes the end in two steps and then a third, and the count rises by one in all, so
  // later ticks must not pay the places again.
  server.setClock(kNoon + 9 * 3600 + 1);
  EXPECT_EQ(server.player("ann").mails_size(), before + 1);
  server.setClock(kNoon + 9 * 3600 + 2);
  EXPECT_EQ(server.player("ann").mails_size(), before + 1);
  EXPECT_GT(server.player("ann").world_boss().total_damage(), 0u);
}

TEST_F(WorldBoss, AFighterWhoseConnectionDroppedComesBackIntoTheHall) {
  // Held by pointer so that the bot can be destroyed in the middle of the test, which drops its
  // connection without a request to leave.
  auto ann = std::make_unique<test::Bot>(server);
  const uint64_t annId = ann->enterAs("ann");
  test::Bot bob(server);
  bob.enterAs("bob");
  ASSERT_EQ(enterHall(*ann), 0u);
  ASSERT_EQ(enterHall(bob), 0u);
  ann.reset();
  bob.poll();
  EXPECT_EQ(bob.got<scene::MessageUnitLeave>().roleid(), annId);

  test::Bot back(server);
  back.enterAs("ann");
  ASSERT_EQ(enterHall(back), 0u);
  EXPECT_EQ(back.got<scene::MessageEnterScene>().sceneid(), 2u);
}

/// The guard dungeons: every battle spends an entry, whatever its end, and more are bought on the price ladder.
TEST(Guard, EntriesAreSpentByEveryBattleAndBoughtOnTheLadder) {
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  test::TestServer server;
  makeFighter(server, "ann", "Ann");
  test::Bot ann(server);
  ann.enterAs("ann");
  const auto used = [&ann](uint32_t id) {
    EXPECT_EQ(ann.send(eMessageActivity_GetActivityList_C), 0u);
    const auto list = ann.got<activity::MessageGetActivityListResponse>();
    for (const auto& entry : list.list()) {
      if (entry.id() == id) return entry.info();
    }
    // Spelled out as a string because both returns of the lambda must have the same type, and the
    // list's text is a string.
    return std::string("absent");
  };
  EXPECT_EQ(used(401), "0");
  EXPECT_EQ(used(403), "absent") << "not on a Wednesday";

  battle::MessageEnterGuardLevelRequest enter;
  enter.set_activity(401);
  enter.set_level(40101);
  activity::MessageBuyGoldExpTimesRequest buy;
  buy.set_activity(401);
  for (int entry = 1; entry <= 2; ++entry) {
    // Buying is refused as long as an entry is left, so it is tried before each of the two
    // battles. The battle's result is not checked, as an entry is spent either way.
    EXPECT_EQ(ann.send(buy), activity::eErrorcodeActivity_CannotBuyTimes) << "entries are left";
    ASSERT_EQ(ann.send(enter), 0u);
    BattleSimulation battle;
    fightAndReport(ann, battle, {.type = EnumBattleType::Guard, .zoneId = 40101, .activityId = 401},
                   ann.got<battle::MessageEnterGuardLevelResponse>());
    EXPECT_EQ(used(401), std::to_string(entry));
  }
  EXPECT_EQ(ann.send(enter), battle::eErrorcodeBattle_GuardTimesLimit);

  ASSERT_EQ(ann.send(buy), 0u);
  EXPECT_EQ(ann.got<activity::MessageBuyGoldExpTimesResponse>().times(), 1u);
  EXPECT_EQ(server.balance("ann", Property::Money), 1000u - rules::activityEntryPrice(*cfgRow<ActivityCfg>(401), 0));
  // Two entries used less one bought gives 1, and that leaves room for the battle entered next.
  EXPECT_EQ(used(401), "1") << "the card counts no purchases, so the entries bought are taken off";
  EXPECT_EQ(ann.send(enter), 0u);
  CfgMgr::destroy();
}

}  // namespace
