// The team rooms of the stand-in server: founding, joining and leaving, seats and heroes, the battles a member may
// fight, and what each refuses.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "battle.pb.h"
#include "mail.pb.h"
#include "role.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Folders.h"

namespace velmora {
namespace {

namespace team = msg::team;

// Targets are keys of jar rows, and the founding and fast-join requests carry them in their heroid
// field.
constexpr uint32_t kClayJar = 20004;
constexpr uint32_t kBronzeJar = 30004;
constexpr int64_t kNoon = 1'800'000'000;

// Six roles exist, but only three enter here; a case that needs another one opens a bot for it.
// The helpers return the server's error code, so a case can expect a refusal as easily as a
// success.
class Teams : public testing::Test {
 protected:
  Teams() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.setClock(kNoon);
    for (const char* name : {"ann", "bob", "cid", "dee", "eve", "fay"}) server.createRole(name, name);
    annId = ann.enterAs("ann");
    bobId = bob.enterAs("bob");
    cidId = cid.enterAs("cid");
  }

  // The constructor parses the configuration for each case and this drops it again, so pointers to
  // its rows may not be kept beyond one case.
  ~Teams() override { CfgMgr::destroy(); }

  static uint32_t create(test::Bot& bot, uint32_t target) {
    team::MessageCreateTeamRequest request;
    request.set_heroid(target);
    return bot.send(request);
  }
  static uint32_t join(test::Bot& bot, uint64_t teamId) {
    team::MessageJoinTeamRequest request;
    request.set_teamid(teamId);
    return bot.send(request);
  }
  static uint32_t fastJoin(test::Bot& bot, uint32_t target) {
    team::MessageFastJoinTeamRequest request;
    request.set_heroid(target);
    return bot.send(request);
  }
  static uint32_t seat(test::Bot& bot, const std::vector<uint64_t>& seats) {
    team::MessageSetFormationRequest request;
    for (const uint64_t roleId : seats) request.add_formation(roleId);
    return bot.send(request);
  }
  static team::MessageGetTeamInfoResponse info(test::Bot& bot) {
    // EXPECT is used since ASSERT needs a function that returns void. The request is an exchange
    // of its own: messages a case still wants to see in the inbox must be looked at before calling
    // this.
    EXPECT_EQ(bot.send(team::MessageGetTeamInfoRequest()), 0u);
    return bot.got<team::MessageGetTeamInfoResponse>();
  }
  /// Enters the team battle and reports it as the client fights it.
  void fightOnce(test::Bot& bot, const std::string& account, uint32_t jar) {
    ASSERT_EQ(bot.send(msg::battle::MessageTeamBattleRequest()), 0u);
    const auto dealt = bot.got<msg::battle::MessageTeamBattleResponse>();
    BattleSimulation battle;
    // The zone is read from the saved role after the battle request, because the server notes
    // there which battle it has dealt.
    BattleEntry entry{.type = EnumBattleType::Team, .zoneId = server.player(account).battle().zone(), .jarId = jar};
    entry.read(dealt);
    ASSERT_TRUE(battle.load(entry));
    // Nobody is there to give commands, so the simulation casts by itself and can run to its end
    // in one call.
    battle.setAutoFight(true);
    ASSERT_TRUE(battle.runToEnd());
    msg::battle::MessageBattleResultRequest result;
    result.set_levelid(entry.zoneId);
    // The enum is converted by number, so both result types have to use the same values.
    result.set_result(static_cast<msg::battle::BattleResult>(battle.getResult()));
    result.set_grade(battle.calcResultStar());
    // The report carries the casts as well as the outcome: for each index, the casters in the
    // order in which the simulation recorded them.
    for (const auto& [index, casters] : battle.getOrders()) {
      auto& order = *result.add_orders();
      order.set_index(index);
      for (const uint32_t caster : casters) order.add_orderlist(caster);
    }
    ASSERT_EQ(bot.send(result), 0u);
    // Set only once the server has accepted the report. The outcome depends on the simulation, so
    // a case has to branch on won instead of counting on a victory.
    won = battle.getResult() == EnumBattleResult::Win;
  }

  uint64_t foundedBy(test::Bot& bot, uint32_t target = kClayJar) {
    EXPECT_EQ(create(bot, target), 0u);
    return bot.got<team::MessageCreateTeamResponse>().teamid();
  }

  test::TestServer server;
  test::Bot ann{server}, bob{server}, cid{server};
  uint64_t annId = 0, bobId = 0, cidId = 0;
  bool won = false;  ///< the latest battle fought
};

TEST_F(Teams, ATeamIsFoundedJoinedAndLeftWithItsSeatsAndCaptain) {
  const auto listed = info(ann);
  EXPECT_EQ(listed.teamid(), 0u);
  EXPECT_THAT(listed.targetlist(), testing::ElementsAre(kClayJar, kBronzeJar, 30001));

  const uint64_t teamId = foundedBy(ann);
  // Founding sends the member list ahead of its reply, the reverse of choosing a hero, where the
  // reply comes first.
  EXPECT_EQ(ann.inboxIds().front(), eMessageTeam_NotifyMemberInfo_S) << "the members come before the reply";
  EXPECT_EQ(create(ann, kBronzeJar), static_cast<uint32_t>(team::eErrorcodeTeam_CreateInTeam));
  EXPECT_EQ(join(bob, teamId + 100), static_cast<uint32_t>(team::eErrorcodeTeam_JoinInvalidTeam));
  ASSERT_EQ(join(bob, teamId), 0u);
  // Ann's team is the only one for this target, so the quick way in must lead to it.
  ASSERT_EQ(fastJoin(cid, kClayJar), 0u);
  EXPECT_EQ(cid.got<team::MessageFastJoinTeamResponse>().teamid(), teamId);

  auto team = info(bob);
  EXPECT_EQ(team.teamid(), teamId);
  EXPECT_EQ(team.leader(), annId);
  ASSERT_EQ(team.memberlist_size(), 3);
  EXPECT_EQ(team.memberlist(0).roleid(), annId);
  EXPECT_EQ(team.memberlist(0).name(), "ann");
  EXPECT_GT(team.memberlist(0).battlepoint(), 0u);
  // There are six seats for at most five members. Newcomers take the free seats in the order of
  // joining, and 0 marks an empty one.
  EXPECT_THAT(team.formation(), testing::ElementsAre(annId, bobId, cidId, 0, 0, 0));

  // The captain leaves: the captaincy and the seat pass on, and everyone who stays hears of it.
  ASSERT_EQ(ann.send(team::MessageLeaveTeamRequest()), 0u);
  EXPECT_EQ(ann.got<team::MessageLeaveTeamResponse>().targetlist_size(), 3);
  EXPECT_EQ(ann.send(team::MessageLeaveTeamRequest()), static_cast<uint32_t>(team::eErrorcodeTeam_LeaveNotInTeam));
  bob.poll();
  const auto told = bob.got<team::MessageNotifyMemberInfo>();
  EXPECT_EQ(told.leader(), bobId);
  ASSERT_EQ(told.memberlist_size(), 2);
  EXPECT_EQ(told.memberlist(0).roleid(), bobId) << "the captain first";
  // Ann's seat becomes 0 and the others stay where they were: leaving does not move anyone up.
  EXPECT_THAT(told.formation(), testing::ElementsAre(0, bobId, cidId, 0, 0, 0));

  // Five fill a team.
  for (const char* name : {"dee", "eve"}) {
    test::Bot other(server);
    other.enterAs(name);
    // The bot ends with each turn of the loop, but its role stays a member. Bob, Cid, Dee and Eve
    // make four, and Ann's return below makes five.
    ASSERT_EQ(join(other, teamId), 0u) << name;
  }
  ASSERT_EQ(join(ann, teamId), 0u);
  test::Bot fay(server);
  fay.enterAs("fay");
  EXPECT_EQ(join(fay, teamId), static_cast<uint32_t>(team::eErrorcodeTeam_JoinFull));
  // A full team is passed over, so a known target without a free place gives NoTeam, while an
  // unknown target is refused as invalid.
  EXPECT_EQ(fastJoin(fay, kClayJar), static_cast<uint32_t>(team::eErrorcodeTeam_FastJoinNoTeam));
  EXPECT_EQ(fastJoin(fay, 424242), static_cast<uint32_t>(team::eErrorcodeTeam_FastJoinInvalidTarget));
  EXPECT_EQ(create(fay, 424242), static_cast<uint32_t>(team::eErrorcodeTeam_CreateInvalidTarget));
}

TEST_F(Teams, SeatsHoldEveryMemberOnceAndTheHeroMustStandInTheFormation) {
  const uint64_t teamId = foundedBy(ann);
  ASSERT_EQ(join(bob, teamId), 0u);
  // The first arrangement is accepted. The others fail in turn for having two seats instead of
  // six, for naming Bob twice, for leaving Ann out, and for seating Cid, who is no member.
  const struct {
    std::vector<uint64_t> seats;
    uint32_t refusal;
  } cases[] = {
      {{bobId, 0, 0, 0, annId, 0}, 0},
      {{bobId, annId}, team::eErrorcodeTeam_FormationInValidID},
      {{bobId, bobId, 0, 0, annId, 0}, team::eErrorcodeTeam_FormationInValidID},
      {{bobId, 0, 0, 0, 0, 0}, team::eErrorcodeTeam_FormationInValidID},
      {{bobId, cidId, 0, 0, annId, 0}, team::eErrorcodeTeam_FormationInValidID},
  };
  for (const auto& [seats, refusal] : cases) EXPECT_EQ(seat(bob, seats), refusal) << testing::PrintToString(seats);
  // Still the first arrangement, so the four refused ones changed nothing. Bob set it without
  // being the captain.
  EXPECT_THAT(info(ann).formation(), testing::ElementsAre(bobId, 0, 0, 0, annId, 0)) << "any member may seat";
  EXPECT_EQ(seat(cid, {cidId, 0, 0, 0, 0, 0}), static_cast<uint32_t>(team::eErrorcodeTeam_FormationNotInTeam));

  team::MessageChooseHeroRequest choose;
  choose.set_heroid(30007);
  EXPECT_NE(bob.send(choose), 0u) << "a hero that the player lacks";
  const test::SavedPlayer saved = server.player("bob");
  const auto& formation = saved.formation();
  // Empty places in the saved formation are 0, so the first other number is a hero that Bob has
  // placed and may choose.
  const auto first = std::ranges::find_if(formation, [](uint32_t heroId) { return heroId != 0; });
  ASSERT_NE(first, formation.end());
  const uint32_t placed = *first;
  choose.set_heroid(placed);
  ASSERT_EQ(bob.send(choose), 0u);
  EXPECT_EQ(bob.inboxIds().front(), eMessageTeam_ChooseHero_S);
  ann.poll();
  const auto told = ann.got<team::MessageNotifyMemberInfo>();
  ASSERT_EQ(told.memberlist_size(), 2);
  // Bob is second in the list, after the captain.
  EXPECT_EQ(told.memberlist(1).heroid(), placed);
  EXPECT_EQ(cid.send(choose), static_cast<uint32_t>(team::eErrorcodeTeam_ChooseNotInTeam));
}

TEST_F(Teams, AMemberFightsTheTargetsJarWithACoolDownAndCannotLeaveAfterwards) {
  EXPECT_EQ(ann.send(msg::battle::MessageTeamBattleRequest()),
            static_cast<uint32_t>(msg::battle::eErrorcodeBattle_TeamNotIn));
  EXPECT_EQ(ann.send(team::MessageGotRewardRequest()), static_cast<uint32_t>(team::eErrorcodeTeam_GotOver));
  const uint64_t teamId = foundedBy(ann, kBronzeJar);
  ASSERT_EQ(join(bob, teamId), 0u);
  // Whatever its end, a battle counts and starts the cool-down; only a won one opens the boxes.
  fightOnce(ann, "ann", kBronzeJar);
  // won_jar is what the boxes go by: it names the jar after a victory and stays 0 after a defeat,
  // which is why the reward request below has two possible answers.
  EXPECT_EQ(server.player("ann").team_battle().won_jar(), won ? kBronzeJar : 0u);
  EXPECT_THAT(ann.inboxIds(), testing::Contains(eMessageTeam_NotifyBattleTimes));
  bob.poll();
  const auto heard = bob.got<team::MessageNotifyBattleTimes>();
  EXPECT_EQ(heard.roleid(), annId);
  EXPECT_EQ(heard.times(), 1u);
  // The clock has not moved since the fixture set it, so the battle's time is exactly kNoon.
  EXPECT_EQ(info(ann).battletime(), static_cast<uint64_t>(kNoon));

  EXPECT_EQ(ann.send(msg::battle::MessageTeamBattleRequest()),
            static_cast<uint32_t>(msg::battle::eErrorcodeBattle_TeamCooling));
  EXPECT_EQ(ann.send(team::MessageLeaveTeamRequest()), static_cast<uint32_t>(team::eErrorcodeTeam_LeaveCanNot));
  EXPECT_EQ(ann.send(team::MessageGotRewardRequest()), won ? 0u : static_cast<uint32_t>(team::eErrorcodeTeam_GotOver));
  // 61 seconds after the battle the next one may start. The cool-down ends the wait for fighting
  // only; it is a separate rule from the bar on leaving.
  server.setClock(kNoon + 61);
  EXPECT_EQ(ann.send(msg::battle::MessageTeamBattleRequest()), 0u) << "the cool-down is over";

  // The team breaks up with the day.
  server.setClock(kNoon + 86'400);
  // A step of 86,400 seconds crosses a day boundary whatever the hour, and Bob, who never fought,
  // finds himself without a team as well.
  EXPECT_EQ(info(bob).teamid(), 0u);
}

TEST_F(Teams, AWaitingTeamFillsWithMadeUpPlayersWhoFightTooAndTheBonusIsMailedOnce) {
  const uint64_t teamId = foundedBy(ann);
  // The clock goes forward second by second, so the server gets to act at each moment at which a
  // made-up player could join, instead of seeing one long jump.
  for (int second = 1; second <= 200; ++second) server.setClock(kNoon + second);
  auto team = info(ann);
  ASSERT_EQ(team.teamid(), teamId);
  ASSERT_EQ(team.memberlist_size(), 5) << "four made-up players have come";
  // Place 0 belongs to Ann as captain; the four made-up players follow from 1 on. Their ids above
  // 1,000,000,000 mark them off from the created roles.
  for (int member = 1; member < 5; ++member) {
    EXPECT_GT(team.memberlist(member).roleid(), 1'000'000'000u);
    EXPECT_FALSE(team.memberlist(member).name().empty());
    const RoleCfg* hero = cfgRow<RoleCfg>(static_cast<int>(team.memberlist(member).heroid()));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getOpen(), 1) << "a made-up player brings a hero that players can have";
  }
  EXPECT_EQ(team.leader(), annId);
  EXPECT_EQ(join(bob, teamId), static_cast<uint32_t>(team::eErrorcodeTeam_JoinFull));
  // Steps of 10 seconds up to 600 leave the made-up players time for three battles each, with the
  // cool-downs between them. Ann has not fought, so the bonus is not due yet.
  for (int second = 200; second <= 600; second += 10) server.setClock(kNoon + second);
  team = info(ann);
  for (int member = 1; member < 5; ++member) EXPECT_EQ(team.memberlist(member).progress(), 3u) << member;
  EXPECT_EQ(team.memberlist(0).progress(), 0u);

  // Once the player has fought all three too, the team is done, and its bonus for five comes by mail, once.
  for (int battle = 0; battle < 3; ++battle) {
    // The battles fall at 1000, 1061 and 1122 seconds, each 61 after the one before, so none meets
    // the cool-down.
    server.setClock(kNoon + 1000 + battle * 61);
    fightOnce(ann, "ann", kClayJar);
  }
  // The third report completes the team, so the mail arrives within that same exchange and has to
  // be read before info() starts another.
  EXPECT_THAT(ann.inboxIds(), testing::Contains(eMessageMail_NewMail_S));
  const auto mailed = ann.got<msg::mail::MessageNewMailNotify>().newmail();
  ASSERT_EQ(mailed.attachment_size(), 2) << "the third tier's two rewards";
  EXPECT_EQ(mailed.attachment(0).count(), 12000u);
  EXPECT_EQ(info(ann).memberlist(0).progress(), 3u);
  // info() has just made a new exchange; finding no mail in it shows that a finished team is not
  // paid again.
  EXPECT_THAT(ann.inboxIds(), testing::Not(testing::Contains(eMessageMail_NewMail_S)));
  EXPECT_EQ(ann.send(team::MessageLeaveTeamRequest()), static_cast<uint32_t>(team::eErrorcodeTeam_LeaveCanNot));
}

TEST_F(Teams, TheBoxesOfAWonBattleHoldEachDropOnceTheFirstFreeTheOthersForDiamonds) {
  // Dee gets a won jar without a team or a battle, which makes the case independent of how a fight
  // ends. With 0 diamonds, only the free box can be opened at first.
  server.edit("dee", [](test::SavedPlayer& player) {
    player.mutable_team_battle()->set_won_jar(kClayJar);
    (*player.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::Money)] = 0;
  });
  test::Bot dee{server};
  dee.enterAs("dee");
  const auto open = [&dee]() { return dee.send(team::MessageGotRewardRequest()); };
  const uint32_t price = static_cast<uint32_t>(CfgMgr::getInstance()->getGameOptionInt("teambattlerewardprice"));
  const TeambattleJarCfg* jar = cfgRow<TeambattleJarCfg>(static_cast<int>(kClayJar));
  ASSERT_NE(jar, nullptr);
  const size_t boxes = jar->getMonster_drop().size();
  // At least one box has to cost something, or there would be no price to refuse.
  ASSERT_GE(boxes, 2u);

  ASSERT_EQ(open(), 0u) << "the first box is free";
  EXPECT_EQ(open(), static_cast<uint32_t>(team::eErrorcodeTeam_GotNotMoney));
  EXPECT_EQ(server.player("dee").team_battle().boxes_given_size(), 1) << "a box not paid for is not given";

  // Ten prices must cover all boxes but the free one. With 4 boxes at 20 each, 200 are granted, 3
  // x 20 = 60 are spent and 140 remain.
  server.grant("dee", {{CommonResourceType::Property, static_cast<uint32_t>(PropertyTypeEnum::Money), price * 10}});
  // Starts at 1 because the free box is already open. The refused attempt above used up none, so
  // the remaining boxes are all there to buy.
  for (size_t box = 1; box < boxes; ++box) ASSERT_EQ(open(), 0u) << box;
  EXPECT_EQ(server.balance("dee", PropertyTypeEnum::Money), price * 10 - price * static_cast<uint32_t>(boxes - 1));
  // The copy lets begin() and end() come from one list; two separate calls for the saved role
  // could give iterators of different objects.
  const auto given = server.player("dee").team_battle().boxes_given();
  EXPECT_EQ(std::set<uint32_t>(given.begin(), given.end()).size(), boxes) << "no drop twice";
  EXPECT_EQ(open(), static_cast<uint32_t>(team::eErrorcodeTeam_GotOver)) << "every drop has been given";
}

}  // namespace
}  // namespace velmora
