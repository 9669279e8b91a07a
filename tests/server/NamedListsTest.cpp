// Every list and message that names players reaches the client, however long the names: those that the rule allows
// come as they are, one that an older database holds far beyond the rule comes cut to it, and a list cut to what one
// frame carries is answered rather than dropped.
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/comm/transport/Frame.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/vo/modes/ActivityVO.h"
#include "activity.pb.h"
#include "arena.pb.h"
#include "escort.pb.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "social.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"
#include "tower.pb.h"

namespace named_lists {

using namespace velmora;
namespace social = msg::social;
using testing::Contains;
using testing::IsSupersetOf;

constexpr uint32_t kDragon = 701;  // the world boss of the first day's noon
constexpr uint32_t kClayJar = 20004;

/// A name of six letters of four bytes each, the longest that the rule allows; `which` tells them apart.
std::string longestName(int which) {
  std::string name;
  for (int letter = 0; letter < 6; ++letter)
    name += "\xF0\xA0\x80" + std::string(1, static_cast<char>(0x80 + which * 6 + letter));
  return name;
}

/// What an older database may hold: a name of one letter and bytes that are no characters, as long as a frame.
const std::string kOldName = "Old" + std::string(65'400, '\x80');
constexpr const char* kOldShown = "Old";

class NamedLists : public testing::Test {
 protected:
  NamedLists() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    // The veterans have every feature open; the second is the one whose name was saved before the rule.
    for (const char* veteran : {"veteran", "veteran2"}) test::Bot(server).enterAs(veteran);
    server.edit("veteran2", [](test::SavedPlayer& player) {
      player.set_name(kOldName);
      player.mutable_tower()->set_cleared(5);
      auto& boss = *player.mutable_world_boss();
      boss.set_day(static_cast<int>(test::Stage::kStartTime / 86400));
      boss.set_activity(kDragon);
      boss.set_damage(1000);
    });
    for (int which = 0; which < 3; ++which) {
      server.createRole("long" + std::to_string(which), longestName(which));
      longest.push_back(longestName(which));
    }
  }
  ~NamedLists() override { CfgMgr::destroy(); }

  /// Every name is one that the rule allows, the old one among them as it is shown.
  static void expectShown(const std::vector<std::string>& names, const char* list) {
    SCOPED_TRACE(list);
    for (const std::string& name : names)
      EXPECT_EQ(rules::nameFault(name), rules::NameFault::None) << name.substr(0, 20);
    EXPECT_THAT(names, Contains(kOldShown));
  }

  test::TestServer server;
  std::vector<std::string> longest;
  int levelOfAnn = 0;
};

TEST_F(NamedLists, EveryListThatNamesPlayersGoesOutWithTheLongestNamesAndOneSavedFarBeyond) {
  test::Bot old(server), viewer(server), stranger(server);
  std::vector<std::unique_ptr<test::Bot>> others;
  for (int which = 0; which < 3; ++which) {
    others.push_back(std::make_unique<test::Bot>(server));
    others.back()->enterAs("long" + std::to_string(which));
  }
  const uint64_t oldId = old.enterAs("veteran2");
  EXPECT_EQ(old.got<msg::role::MessageRoleDetailInfo>().role().rolename(), kOldShown) << "his own detail";

  // The town, as the one who comes last sees it.
  const uint64_t viewerId = viewer.enterAs("veteran");
  {
    std::vector<std::string> present;
    const auto reply1 = viewer.got<msg::scene::MessageUnitList>();
    for (const auto& unit : reply1.list()) present.push_back(unit.rolename());
    expectShown(present, "the town");
    EXPECT_THAT(present, IsSupersetOf(longest));
  }

  // Chat, heard and whispered.
  {
    msg::role::MessageRoleChat line;
    line.set_channel(msg::role::MessageRoleChat::eChatChannel_World);
    line.set_content("hello\x01");
    ASSERT_EQ(old.send(line), 0u);
    viewer.poll();
    EXPECT_EQ(viewer.got<msg::role::MessageRoleChat>().sendername(), kOldShown);
    line.set_channel(msg::role::MessageRoleChat::eChatChannel_Whisper);
    line.set_receiverid(oldId);
    ASSERT_EQ(viewer.send(line), 0u);
    EXPECT_EQ(viewer.got<msg::role::MessageRoleChat>().receivername(), kOldShown);
  }

  // Invitations and friends: the old one and the longest names invite the viewer, who takes the old one.
  {
    social::MessageSendFriendInvitation invite;
    invite.set_roleid(viewerId);
    ASSERT_EQ(old.send(invite), 0u);
    for (const auto& other : others) ASSERT_EQ(other->send(invite), 0u);
    viewer.poll();
    EXPECT_EQ(viewer.all<social::MessageRecvInvitationNotify>().at(0).invitation().rolename(), kOldShown);

    ASSERT_EQ(viewer.send(social::MessageGetInvitationRequest()), 0u);
    std::vector<std::string> inviters;
    const auto reply2 = viewer.got<social::MessageGetInvitationResponse>();
    for (const auto& status : reply2.invitations()) inviters.push_back(status.rolename());
    expectShown(inviters, "the invitations");
    EXPECT_THAT(inviters, IsSupersetOf(longest));

    social::MessageConfirmInvitationRequest agree;
    agree.set_roleid(oldId);
    agree.set_result(social::MessageConfirmInvitationRequest::eResult_Agree);
    ASSERT_EQ(viewer.send(agree), 0u);
    ASSERT_EQ(viewer.send(social::MessageGetRelationRequest()), 0u);
    std::vector<std::string> friends;
    const auto reply3 = viewer.got<social::MessageGetRelationResponse>();
    for (const auto& relation : reply3.social()) friends.push_back(relation.role().rolename());
    expectShown(friends, "the friends");
  }

  // The recommendations of a newcomer, and the old one found by his id.
  {
    server.createRole("newcomer", "Newt");
    stranger.enterAs("newcomer");
    ASSERT_EQ(stranger.send(social::MessageGetRecommendListRequest()), 0u);
    std::vector<std::string> offered;
    const auto reply4 = stranger.got<social::MessageGetRecommendListResponse>();
    for (const auto& status : reply4.recommends()) offered.push_back(status.rolename());
    expectShown(offered, "the recommendations");
    EXPECT_THAT(offered, IsSupersetOf(longest));

    msg::role::MessageQueryRoleStatusRequest search;
    search.set_roleid(oldId);
    ASSERT_EQ(stranger.send(search), 0u);
    EXPECT_EQ(stranger.got<msg::role::MessageQueryRoleStatusResponse>().rolestatus().rolename(), kOldShown);
  }

  // The rankings.
  for (const msg::RankType type : {msg::eRankType_Level, msg::eRankType_BossDamage}) {
    msg::role::MessageGetRankListRequest request;
    request.set_type(type);
    ASSERT_EQ(viewer.send(request), 0u);
    std::vector<std::string> rows;
    const auto reply5 = viewer.got<msg::role::MessageGetRankListResponse>();
    for (const auto& row : reply5.ranklist()) rows.push_back(row.rolename());
    expectShown(rows, "a ranking");
  }

  // The tower's hosts and the floor's master.
  {
    msg::tower::MessageStartHostRequest host;
    host.set_floor(1);
    host.set_slot(1);
    ASSERT_EQ(old.send(host), 0u);
    msg::tower::MessageGetFloorHostInfoRequest hosts;
    hosts.set_floor(1);
    ASSERT_EQ(viewer.send(hosts), 0u);
    const auto slots = viewer.got<msg::tower::MessageGetFloorHostInfoResponse>();
    ASSERT_EQ(slots.hostslots_size(), 1);
    EXPECT_EQ(slots.hostslots(0).rolename(), kOldShown);
    msg::tower::MessageGetFloorInfoRequest floors;
    floors.set_lowfloor(1);
    floors.set_highfloor(1);
    ASSERT_EQ(viewer.send(floors), 0u);
    EXPECT_EQ(viewer.got<msg::tower::MessageGetFloorInfoResponse>().floors(0).rolename(), kOldShown);
  }

  // The world boss's ranking.
  {
    msg::activity::MessageDamageListRequest request;
    request.set_activityid(kDragon);
    ASSERT_EQ(viewer.send(request), 0u);
    std::vector<std::string> rows;
    const auto reply6 = viewer.got<msg::activity::MessageDamageListResponse>();
    for (const auto& row : reply6.damagelist()) rows.push_back(row.rolename());
    expectShown(rows, "the world boss's ranking");
  }

  // The escort's cargos at sea.
  {
    ASSERT_EQ(old.send(eMessageEscort_StartEscort_C), 0u);
    ASSERT_EQ(viewer.send(eMessageEscort_Detect_C), 0u);
    std::vector<std::string> owners;
    const auto reply7 = viewer.got<msg::escort::MessageDetectResponse>();
    for (const auto& cargo : reply7.cargos()) owners.push_back(cargo.name());
    expectShown(owners, "the cargos");
  }

  // The team's members.
  {
    msg::team::MessageCreateTeamRequest found;
    found.set_heroid(kClayJar);
    ASSERT_EQ(viewer.send(found), 0u);
    msg::team::MessageJoinTeamRequest join;
    join.set_teamid(viewer.got<msg::team::MessageCreateTeamResponse>().teamid());
    ASSERT_EQ(old.send(join), 0u);
    std::vector<std::string> members;
    const auto reply8 = old.got<msg::team::MessageNotifyMemberInfo>();
    for (const auto& member : reply8.memberlist()) members.push_back(member.name());
    expectShown(members, "the team");
  }
}

// Lists that records keep, which an older database may hold any number of: as many go out as one frame carries.
TEST_F(NamedLists, AListOfRecordsIsCutToWhatAFrameCarries) {
  constexpr int kRecords = 4000;
  server.edit("veteran", [this](test::SavedPlayer& player) {
    auto& escort = *player.mutable_escort();
    escort.set_day(player.day());
    auto& arena = *player.mutable_arena();
    for (int at = 0; at < kRecords; ++at) {
      const std::string& name = at == 0 ? kOldName : longest[at % 3];
      auto& robbery = *escort.add_records();
      robbery.set_robber(100'100 + at);
      robbery.set_name(name);
      robbery.set_result(2);
      auto& fight = *arena.add_records();
      fight.set_roleid(100'100 + at);
      fight.set_rolename(name);
      fight.set_level(10);
      fight.set_leader(10'001);
      fight.set_method(1);
      fight.set_result(1);
    }
  });
  test::Bot viewer(server);
  viewer.enterAs("veteran");

  ASSERT_EQ(viewer.send(eMessageEscort_GetRobRecord_C), 0u);
  const auto robberies = viewer.got<msg::escort::MessageGetRobRecordResponse>();
  EXPECT_GT(robberies.records_size(), 100);
  EXPECT_LT(robberies.records_size(), kRecords);
  EXPECT_LE(robberies.ByteSizeLong(), PackHead::kMaxBodySize);
  std::vector<std::string> robbers;
  for (const auto& record : robberies.records()) robbers.push_back(record.name());
  expectShown(robbers, "the robberies");
  EXPECT_THAT(robbers, IsSupersetOf(longest));

  ASSERT_EQ(viewer.send(eMessageArena_PKRecords_C), 0u);
  const auto fights = viewer.got<msg::arena::MessageGetPKRecordsResponse>();
  EXPECT_GT(fights.records_size(), 100);
  std::vector<std::string> rivals;
  for (const auto& record : fights.records()) rivals.push_back(record.rolename());
  expectShown(rivals, "the arena's records");
}

// The boss's card is text cut at bars, which a killer's name must not move.
TEST_F(NamedLists, AKillersNameWithBarsLeavesTheBossCardAsItIs) {
  for (const char* name : {"Ann", "A|9|B"}) {
    SCOPED_TRACE(name);
    server.edit("veteran2", [name](test::SavedPlayer& player) {
      player.set_name(name);
      player.mutable_world_boss()->set_killed(true);
    });
    test::Bot viewer(server);
    viewer.enterAs("veteran");
    ASSERT_EQ(viewer.send(msg::activity::MessageGetActivityListRequest()), 0u);
    const auto activities = viewer.got<msg::activity::MessageGetActivityListResponse>();
    const auto dragon =
        std::ranges::find(activities.list(), kDragon, &msg::activity::MessageGetActivityListResponse::Activity::id);
    ASSERT_NE(dragon, activities.list().end());
    const ActivityVOWorldBoss card(dragon->info());
    EXPECT_EQ(card.getBossHp(), 0);
    EXPECT_GT(card.getBossLevel(), 0) << dragon->info();
    EXPECT_EQ(card.getKillerName(), name == std::string("Ann") ? "Ann" : "A\u00A69\u00A6B");
    if (name == std::string("Ann")) levelOfAnn = card.getBossLevel();
    EXPECT_EQ(card.getBossLevel(), levelOfAnn);
  }
}

// What no list bounds, as the name that its check repeats, a reply that no frame carries is its request's refusal, and
// the server goes on.
TEST_F(NamedLists, AReplyTooLargeForAFrameIsARefusal) {
  test::Bot viewer(server);
  viewer.enterAs("veteran");
  msg::role::MessageCheckRolenameRequest check;
  check.set_rolename(std::string(PackHead::kMaxBodySize - 4, 'a'));
  ASSERT_LE(check.ByteSizeLong(), PackHead::kMaxBodySize) << "the request fits a frame, its reply not";
  EXPECT_EQ(viewer.send(check), uint32_t{eMessageRole_CheckRolename_C} << 8 | 0xFF);
  EXPECT_EQ(viewer.send(eMessageUtils_Ping_CS), 0u);
  EXPECT_THAT(viewer.inboxIds(), Contains(eMessageUtils_Ping_CS));
}

}  // namespace named_lists
