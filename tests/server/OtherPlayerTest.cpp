/*
 * Runs deeds by which one player alters another through three parameterised tests: a logout, a
 * killed and restarted server, and a failure forced before the commit. Each Deed prepares the
 * saved state, plays up to its last request and returns that request unsent, so that a test can
 * measure first and choose when to send it. What follows is then read twice over, from the replies
 * the other player's client gets and from his saved state. A separate test outside the fixture
 * repeats a failed robbery report against an owner found by detection.
 */
#include <gmock/gmock.h>
#include <google/protobuf/util/message_differencer.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/base/ViewFunc.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/ArenaRules.h"
#include "Classes/model/rules/Options.h"
#include "activity.pb.h"
#include "arena.pb.h"
#include "battle.pb.h"
#include "devkit/server/core/Numbering.h"
#include "devkit/server/core/Player.h"
#include "escort.pb.h"
#include "mail.pb.h"
#include "scene.pb.h"
#include "social.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

// A request that changes another player besides the one who made it: the other is changed within the request, kept
// with it and undone with it, whether he plays or not.

namespace {
namespace joining {  // the suites share one unit

using namespace velmora;
namespace battle = msg::battle;
namespace escort = msg::escort;
using google::protobuf::util::MessageDifferencer;
using test::Bot;
using test::SavedPlayer;

constexpr int64_t kNoon = test::Stage::kStartTime;  // a Wednesday, when the dragon comes
constexpr uint32_t kDragon = 701;
constexpr uint32_t kDragonLevel = 70101;
constexpr int kBossLine = 1500;

/// The report of a battle that the reply dealt, fought as the client fights it, on auto.
Bot::Frame reportOf(const google::protobuf::Message& dealt, BattleEntry entry) {
  // The caller sets only the type, the zone and, for the world boss, the activity; the dealt reply
  // has to be read in before the simulation loads the entry.
  entry.read(dealt);
  BattleSimulation fought;
  // EXPECT rather than ASSERT, since ASSERT returns without a value and would not compile in a
  // function that returns one.
  EXPECT_TRUE(fought.load(entry));
  fought.setAutoFight(true);
  EXPECT_TRUE(fought.runToEnd());
  battle::MessageBattleResultRequest report;
  report.set_levelid(entry.zoneId);
  report.set_result(static_cast<battle::BattleResult>(fought.getResult()));
  report.set_grade(fought.calcResultStar());
  // The orders go along under the indexes at which they were given, so the report holds the course
  // of the fight beside its result and grade.
  for (const auto& [index, casters] : fought.getOrders()) {
    auto& order = *report.add_orders();
    order.set_index(index);
    for (const uint32_t caster : casters) order.add_orderlist(caster);
  }
  // Kept as an id and bytes rather than a message, so that the tests can send the very same
  // request again after a failure, a success or a restart.
  return {static_cast<uint16_t>(report.id()), report.SerializePartialAsString()};
}

// Serves any message that has set_roleid; other fields are left for the caller, as EscortHelp sets
// the result of its answer.
template <class Request>
Request withRole(uint64_t roleId) {
  Request request;
  request.set_roleid(roleId);
  return request;
}

/// A deed of the veteran's that changes the other player.
struct Deed {
  // Becomes part of the test's name through nameOf, so it must be unique among the deeds and hold
  // only letters, digits and underscores.
  const char* name;
  /// Edits the other's saved state before either logs in.
  std::function<void(SavedPlayer&)> prepare;
  /// Leads up to the request that does the deed, and gives it.
  std::function<Bot::Frame(Bot& veteran, uint64_t veteranId, Bot& other, uint64_t otherId)> leadUp;
  /// What the other's screens show of it, asked as they ask; empty when they show nothing.
  std::function<std::string(Bot& other)> shown;
  /// How many marks of the deed the other carries, and how many one deed leaves.
  std::function<int(const SavedPlayer& other)> marks;
  // An increase, not a total. For EscortRob it is 2, because marks adds the number of records to
  // the robbed counter and one robbery raises both by one.
  int once;
};

// Flattens the counter and each record's name, result and time into one text, so that a lost,
// doubled or altered record shows up in a single comparison. Without records only the counter is
// left, as in "robbed 0".
std::string rob(const escort::MessageGetRobRecordResponse& records, uint32_t robbed) {
  std::string text = "robbed " + std::to_string(robbed);
  for (const auto& record : records.records())
    text += "; by " + record.name() + " result " + std::to_string(record.result()) + " at " +
            std::to_string(record.robtimes());
  return text;
}

const Deed kDeeds[] = {
    {.name = "EscortRob",
     .prepare = [](SavedPlayer& other) { other.add_features(static_cast<uint32_t>(ViewFunc::Escort)); },
     .leadUp =
         [](Bot& veteran, uint64_t, Bot& other, uint64_t otherId) {
           // The order matters: the other's cargo has to be under way before the veteran detects,
           // and only then does the robbery name its owner.
           EXPECT_EQ(other.send(eMessageEscort_StartEscort_C), 0u);
           EXPECT_EQ(veteran.send(eMessageEscort_Detect_C), 0u);
           battle::MessageStartRobRequest request;
           request.set_owner(otherId);
           EXPECT_EQ(veteran.send(request), 0u);
           // The same zone goes into the simulated battle and, through reportOf, into the report's
           // level id.
           const auto zone = static_cast<uint32_t>(rules::optionInt("escortzoneid"));
           return reportOf(veteran.got<battle::MessageStartRobResponse>(),
                           {.type = EnumBattleType::EscortRob, .zoneId = zone});
         },
     .shown =
         [](Bot& other) {
           EXPECT_EQ(other.send(eMessageEscort_GetCargoInfo_C), 0u);
           const uint32_t robbed = other.got<escort::MessageGetCargoInfoResponse>().robbedtimes();
           EXPECT_EQ(other.send(eMessageEscort_GetRobRecord_C), 0u);
           return rob(other.got<escort::MessageGetRobRecordResponse>(), robbed);
         },
     .marks = [](const SavedPlayer& other) { return other.escort().records_size() + int(other.escort().robbed()); },
     .once = 2},
    {.name = "EscortHelp",
     .prepare = [](SavedPlayer&) {},
     .leadUp =
         [](Bot& veteran, uint64_t veteranId, Bot& other, uint64_t otherId) {
           // The helper has to be a friend first. The veteran invites, and the other's answer
           // names the inviter, hence veteranId there and otherId in the other two requests.
           EXPECT_EQ(veteran.send(withRole<msg::social::MessageSendFriendInvitation>(otherId)), 0u);
           auto answer = withRole<msg::social::MessageConfirmInvitationRequest>(veteranId);
           answer.set_result(msg::social::MessageConfirmInvitationRequest::eResult_Agree);
           EXPECT_EQ(other.send(answer), 0u);
           escort::MessageChooseFriendRequest choice;
           choice.set_helper(otherId);
           EXPECT_EQ(veteran.send(choice), 0u);
           // Starting the escort is the deed, not choosing the helper: the tests count the marks
           // after the choice, so the one mark has to come with this request. It has no body.
           return Bot::Frame{eMessageEscort_StartEscort_C, {}};
         },
     .shown = nullptr,
     .marks =
         [](const SavedPlayer& other) { return int(server::Player{.data = other}.today(server::kEscortHelpsGiven)); },
     .once = 1},
    {.name = "ArenaDefender",
     .prepare = [](SavedPlayer&) {},
     .leadUp =
         [](Bot& veteran, uint64_t, Bot& other, uint64_t otherId) {
           EXPECT_EQ(other.send(eMessageArena_ArenaInfo_C), 0u);
           EXPECT_EQ(veteran.send(eMessageArena_ArenaInfo_C), 0u);
           const auto standing = veteran.got<msg::arena::MessageGetArenaInfoResponse>();
           // The challenge names a rank as well as a role, so the rank is looked up in the list
           // just given to the veteran instead of being assumed.
           const auto offered =
               std::ranges::find(standing.opponents(), otherId, [](const auto& o) { return o.roleid(); });
           EXPECT_NE(offered, standing.opponents().end());
           battle::MessageChallengeRequest request;
           request.set_method(battle::MessageChallengeRequest::eMethod_Challenge);
           request.set_place(offered->rank());
           request.set_roleid(otherId);
           EXPECT_EQ(veteran.send(request), 0u);
           return reportOf(veteran.got<battle::MessageChallengeResponse>(),
                           {.type = EnumBattleType::Arena, .zoneId = kArenaZone});
         },
     .shown =
         [](Bot& other) {
           EXPECT_EQ(other.send(eMessageArena_PKRecords_C), 0u);
           const auto records = other.got<msg::arena::MessageGetPKRecordsResponse>();
           std::string text;
           for (const auto& record : records.records())
             text += record.rolename() + " " + std::to_string(record.result()) + "; ";
           return text;
         },
     .marks = [](const SavedPlayer& other) { return other.arena().records_size(); },
     .once = 1},
    {.name = "WorldBossLastBlow",
     .prepare =
         [](SavedPlayer& other) {
           // The other has dealt all but one of the dragon's hit points: the first place's mail is his.
           auto& part = *other.mutable_world_boss();
           // Whole days since the epoch: the integer division drops the time of day, so 86400 * d
           // + 43200 gives d.
           part.set_day(static_cast<int>(kNoon / 86400));
           part.set_activity(kDragon);
           // With one hit point left, a single battle can finish the dragon, and the mail that
           // marks counts is due within that one request.
           part.set_damage(rules::bossHitPoints(15) - 1);
         },
     .leadUp =
         [](Bot& veteran, uint64_t, Bot&, uint64_t) {
           msg::activity::MessageEnterBossHall hall;
           hall.set_activityid(kDragon);
           EXPECT_EQ(veteran.send(hall), 0u);
           msg::scene::MessageMoveInScene walk;
           walk.set_direction(-1);
           walk.set_pos_x(kBossLine + 20);
           walk.set_pos_y(150);
           // Sent before the attack, so that the veteran stands at x 1520, 20 past kBossLine, when
           // he asks for it. No result of the walk is checked here.
           veteran.post(walk.id(), walk.SerializePartialAsString());
           battle::MessageAttackBossRequest attack;
           attack.set_activity(kDragon);
           attack.set_levelid(kDragonLevel);
           EXPECT_EQ(veteran.send(attack), 0u);
           return reportOf(veteran.got<battle::MessageAttackBossResponse>(),
                           {.type = EnumBattleType::WorldBoss, .zoneId = kDragonLevel, .activityId = kDragon});
         },
     .shown =
         [](Bot& other) {
           EXPECT_EQ(other.send(eMessageMail_GetInBox_C), 0u);
           const auto box = other.got<msg::mail::MessageGetInBoxResponse>();
           std::string text;
           for (const auto& mail : box.mailbox()) text += std::to_string(mail.id()) + " " + mail.title() + "; ";
           return text;
         },
     .marks = [](const SavedPlayer& other) { return other.mails_size(); },
     .once = 1},
};

// Gives names such as Deeds/OtherPlayer.WhatBothAreShownSurvivesAKill/EscortRob in place of a bare
// index.
std::string nameOf(const testing::TestParamInfo<Deed>& info) { return info.param.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Deed's namespace;
// without it a failure would print the struct as raw bytes.
void PrintTo(const Deed& deed, std::ostream* out) { *out << deed.name; }

/// Whole saved players, maps compared as maps.
testing::AssertionResult same(const SavedPlayer& expected, const SavedPlayer& actual) {
  // Compared field by field because the serialized order of map entries is not fixed, so equal
  // players could differ in their bytes.
  std::string differences;
  MessageDifferencer differ;
  // Has to be set before Compare, which fills the string as it goes; a failure then lists the
  // differences instead of only saying that there are some.
  differ.ReportDifferencesToString(&differences);
  if (differ.Compare(expected, actual)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differences;
}

// Each test gets its own server, with both players logged in and the deed's preparation already in
// the other's saved state.
class OtherPlayer : public testing::TestWithParam<Deed> {
 protected:
  OtherPlayer() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.setClock(kNoon);
    server.createRole("other", "Otto");
    // The role must exist before it is edited, and the edit must come before enter(), so that the
    // other logs in with the prepared state.
    server.edit("other", GetParam().prepare);
    enter();
  }
  ~OtherPlayer() override { CfgMgr::destroy(); }

  // Also called after a restart, when it replaces both bots with new connections and reads the ids
  // anew.
  void enter() {
    veteran = std::make_unique<Bot>(server);
    other = std::make_unique<Bot>(server);
    veteranId = veteran->enterAs("veteran");
    otherId = other->enterAs("other");
  }
  // A deed without a screen gives an empty text, so comparing two of them proves nothing; for
  // EscortHelp the marks and the saved states carry the test.
  std::string shown() { return GetParam().shown ? GetParam().shown(*other) : std::string(); }
  uint32_t send(const Bot::Frame& request) { return veteran->send(request.id, request.body); }

  // Declared before the bots, so that it is destroyed after them: members go in reverse order, and
  // the bots are built on this server.
  test::TestServer server;
  std::unique_ptr<Bot> veteran;
  std::unique_ptr<Bot> other;
  uint64_t veteranId = 0;
  uint64_t otherId = 0;
};

TEST_P(OtherPlayer, WhatHeIsShownIsKeptWhenHeLogsOut) {
  const Deed& deed = GetParam();
  const Bot::Frame request = deed.leadUp(*veteran, veteranId, *other, otherId);
  // Counted after the lead-up, so that anything the lead-up itself leaves on the other is not
  // taken for the deed's work.
  const int before = deed.marks(server.player("other"));
  ASSERT_EQ(send(request), 0u);
  const std::string seen = shown();
  const SavedPlayer live = server.player("other");
  EXPECT_EQ(deed.marks(live), before + deed.once);

  other.reset();  // returns once the server has let him go
  EXPECT_EQ(deed.marks(server.player("other")), before + deed.once) << "as stored";
  other = std::make_unique<Bot>(server);
  other->enterAs("other");
  EXPECT_EQ(shown(), seen);
}

TEST_P(OtherPlayer, WhatBothAreShownSurvivesAKill) {
  const Deed& deed = GetParam();
  const Bot::Frame request = deed.leadUp(*veteran, veteranId, *other, otherId);
  ASSERT_EQ(send(request), 0u);
  const std::string seen = shown();
  // Read after shown(), so that whatever the screens' own requests may change is part of the
  // states expected after the restart.
  const SavedPlayer otherLive = server.player("other"), veteranLive = server.player("veteran");

  server.kill();
  server.restart();
  // Both comparisons come before enter(), since a login may itself change what is saved.
  EXPECT_TRUE(same(otherLive, server.player("other")));
  EXPECT_TRUE(same(veteranLive, server.player("veteran")));
  enter();
  EXPECT_EQ(shown(), seen);
  // The repeated request must be refused by the restarted server too, so the veteran's side of the
  // deed has to have been kept along with the other's.
  EXPECT_NE(send(request), 0u) << "done once";
}

TEST_P(OtherPlayer, AFailureBeforeTheCommitUndoesItForBoth) {
  const Deed& deed = GetParam();
  const Bot::Frame request = deed.leadUp(*veteran, veteranId, *other, otherId);
  const std::string seen = shown();
  const SavedPlayer otherBefore = server.player("other"), veteranBefore = server.player("veteran");

  // Armed by message id and only after the lead-up, so that it is the deed's own request that
  // fails.
  server.failNext(static_cast<MsgID>(request.id));
  EXPECT_NE(send(request), 0u);
  // Checked before shown() is called again, whose requests bring the other replies of their own.
  other->poll();
  EXPECT_THAT(other->inbox, testing::IsEmpty()) << "he is told nothing";
  EXPECT_TRUE(same(otherBefore, server.player("other")));
  EXPECT_TRUE(same(veteranBefore, server.player("veteran")));
  EXPECT_EQ(shown(), seen);

  // Still open, the deed is done once, and only once.
  ASSERT_EQ(send(request), 0u);
  EXPECT_NE(send(request), 0u);
  const SavedPlayer otherLive = server.player("other");
  // Measured from before the failed attempt, so the failure, the success and the refused repeat
  // together add one deed: 2 for EscortRob, not 4.
  EXPECT_EQ(deed.marks(otherLive), deed.marks(otherBefore) + deed.once);
  server.kill();
  server.restart();
  EXPECT_TRUE(same(otherLive, server.player("other")));
}

// Four deeds through three tests make twelve; a new entry in kDeeds is run through all three
// without further code.
INSTANTIATE_TEST_SUITE_P(Deeds, OtherPlayer, testing::ValuesIn(kDeeds), nameOf);

// The invented owners' cargos are robbed in memory only; a report that fails before its commit robs none of them.
TEST(InventedOwner, IsRobbedOnceByABattleWhoseFirstReportFailed) {
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  test::TestServer server;
  server.setClock(kNoon);
  Bot veteran(server);
  veteran.enterAs("veteran");
  ASSERT_EQ(veteran.send(eMessageEscort_Detect_C), 0u);
  const auto found = veteran.got<escort::MessageDetectResponse>();
  ASSERT_GT(found.cargos_size(), 0);
  // Refers into found, which is a copy of the reply held by this test, so it stays valid and keeps
  // the old count while later replies arrive.
  const escort::Cargo& cargo = found.cargos(0);
  battle::MessageStartRobRequest rob;
  rob.set_owner(cargo.id());
  ASSERT_EQ(veteran.send(rob), 0u);
  const auto zone = static_cast<uint32_t>(rules::optionInt("escortzoneid"));
  const Bot::Frame report =
      reportOf(veteran.got<battle::MessageStartRobResponse>(), {.type = EnumBattleType::EscortRob, .zoneId = zone});

  server.failNext(static_cast<MsgID>(report.id));
  EXPECT_NE(veteran.send(report.id, report.body), 0u);
  ASSERT_EQ(veteran.send(report.id, report.body), 0u);
  // Makes sure that the battle was won, so that the count below speaks of a successful robbery.
  ASSERT_EQ(veteran.got<battle::MessageBattleResultResponse>().result(), battle::eBattleResult_Win);
  ASSERT_EQ(veteran.send(eMessageEscort_GetDetectList_C), 0u);
  const auto after = veteran.got<escort::MessageGetDetectListResponse>();
  // Looked up by id, as the cargo need not stand first in this list.
  const auto same =
      std::ranges::find(after.cargos(), cargo.id(), [](const escort::Cargo& shown) { return shown.id(); });
  ASSERT_NE(same, after.cargos().end());
  // One more than at detection: had the failed report left its robbery behind, the count would
  // have risen by 2.
  EXPECT_EQ(same->robbedtimes(), cargo.robbedtimes() + 1);
  CfgMgr::destroy();
}

}  // namespace joining
}  // namespace
