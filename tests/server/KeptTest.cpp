/*
 * Plays short scenarios against a test server, each making one request fail and then showing by a
 * later one what the server still remembers. A scenario is a Place in the table: a name and a
 * function that takes the server and holds its own expectations. The fixture loads the
 * configuration, then the one parameterised test starts a server and runs its scenario. Within a
 * scenario failNext comes right before the request it is to hit, and the proof is an ordinary
 * request whose outcome depends on the kept state.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "activity.pb.h"
#include "battle.pb.h"
#include "devkit/AccessToken.h"
#include "devkit/server/core/Refusal.h"
#include "operation.pb.h"
#include "quest.pb.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

// What the server keeps in memory beside the database (what each client was last told, the chat's pace, where a
// player stands, whom a connection has logged in) is undone with the database when a request fails after changing
// it: the next request finds it as the requests that committed left it. The robberies of the invented owners' cargos
// are held so by InventedOwner.IsRobbedOnceByABattleWhoseFirstReportFailed.

namespace {
namespace kept {  // the suites share one unit

using namespace velmora;
namespace quest = msg::quest;
namespace scene = msg::scene;
using test::Bot;
using testing::Contains;
using testing::Not;

constexpr uint32_t kDragon = 701;  // comes on Wednesdays from noon, as the server's clock starts
constexpr uint32_t kDragonLevel = 70101;
constexpr int kBossLine = 1500;
constexpr uint32_t kTalkToTheCaptain = 1051;  // a quest: talk to the town's NPC 4

/// A role of level 30, who may fight the boss.
void makeFighter(test::TestServer& server, const std::string& account) {
  server.createRole(account, account);
  // Reads the parsed configuration, so the fixture has to exist already. The total is assigned,
  // not added, whatever experience the new role had.
  const auto exp = cfgRow<ExpLvCfg>(30)->getExp_total();
  server.edit(account, [exp](test::SavedPlayer& player) {
    (*player.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::Exp)] = exp;
  });
}

msg::role::MessageRoleChat worldLine() {
  msg::role::MessageRoleChat line;
  line.set_channel(msg::role::MessageRoleChat::eChatChannel_World);
  line.set_content("hello\x01");
  return line;
}

scene::MessageTalkNPC talkTo(uint32_t npc) {
  scene::MessageTalkNPC request;
  request.set_npcid(npc);
  return request;
}

/// A walk, which nothing answers.
void walk(Bot& bot, int x, int y = 150) {
  // Posted rather than sent, since there is no reply to wait for. A caller that needs the step
  // dealt with sends a ping next and waits for that.
  scene::MessageMoveInScene move;
  move.set_direction(-1);
  move.set_pos_x(x);
  move.set_pos_y(y);
  bot.post(move.id(), move.SerializePartialAsString());
}

uint32_t enterHall(Bot& bot) {
  msg::activity::MessageEnterBossHall request;
  request.set_activityid(kDragon);
  return bot.send(request);
}

// Gives the refusal code. A role outside the hall gets NotInBossHall, one inside but too far off
// NotNearByBoss, so the code tells where the server holds her to be.
uint32_t attack(Bot& bot) {
  msg::battle::MessageAttackBossRequest request;
  request.set_activity(kDragon);
  request.set_levelid(kDragonLevel);
  return bot.send(request);
}

/// One thing that the server keeps: a request that changes it fails, and the next request shows what is kept.
struct Place {
  const char* name;
  std::function<void(test::TestServer&)> walk;
};
void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

const Place kPlaces[] = {
    {"ChatPace",
     [](test::TestServer& server) {
       server.createRole("ann");
       Bot ann(server);
       ann.enterAs("ann");
       for (int failed = 0; failed < 5; ++failed) {
         // Armed anew in each round, because it fails one request. Were these five lines counted,
         // the five below would be the sixth to the tenth.
         server.failNext(eMessageRole_Chat_CS);
         EXPECT_NE(ann.send(worldLine()), 0u);
       }
       for (int said = 1; said <= 5; ++said) EXPECT_EQ(ann.send(worldLine()), 0u) << "line " << said;
     }},
    {"QuestsAsked",
     [](test::TestServer& server) {
       server.createRole("veteran");
       Bot bot(server);
       bot.enterAs("veteran");
       server.failNext(eMessageQuest_GetQuestList_C);
       EXPECT_NE(bot.send(eMessageQuest_GetQuestList_C), 0u);
       // To a client that holds the quest lists this talk brings a progress notice, as QuestsTold
       // shows. The failed list request must not leave the client marked as holding them.
       ASSERT_EQ(bot.send(talkTo(4)), 0u);
       EXPECT_THAT(bot.inboxIds(), Not(Contains(eMessageQuest_QuestProgress_S))) << "the client holds no lists";
     }},
    {"QuestsTold",
     [](test::TestServer& server) {
       server.createRole("veteran");
       Bot bot(server);
       bot.enterAs("veteran");
       ASSERT_EQ(bot.send(eMessageQuest_GetQuestList_C), 0u);
       server.failNext(eMessageScene_TalkNPC_C);
       EXPECT_NE(bot.send(talkTo(4)), 0u);
       ASSERT_EQ(bot.send(talkTo(4)), 0u);
       std::vector<uint32_t> told;
       for (const auto& notice : bot.all<quest::MessageQuestProgress>()) {
         // Other quests may report too, so notices are picked by quest id. The failed talk must
         // neither raise the counter to 2 nor count as told, which would leave the second talk
         // unannounced.
         if (notice.progress().questid() == kTalkToTheCaptain) told.push_back(notice.progress().counter());
       }
       EXPECT_THAT(told, testing::ElementsAre(1u)) << "the talk that counted, and nothing of the one that failed";
     }},
    {"GardenTold",
     [](test::TestServer& server) {
       server.createNewcomer("nell");
       Bot bot(server);
       bot.enterAs("nell");
       ASSERT_EQ(bot.send(eMessageOperation_GetGardenInfo_C), 0u);
       server.grant("nell", {{CommonResourceType::Property, static_cast<uint32_t>(PropertyTypeEnum::Exp),
                              static_cast<uint32_t>(cfgRow<ExpLvCfg>(4)->getExp_total())}});
       // The change is told with a later request. The first ping fails, so if the server had
       // already noted the new level as told, the second would be silent.
       server.failNext(eMessageUtils_Ping_CS);
       EXPECT_NE(bot.send(eMessageUtils_Ping_CS), 0u);
       ASSERT_EQ(bot.send(eMessageUtils_Ping_CS), 0u);
       EXPECT_THAT(bot.inboxIds(), Contains(eMessageOperation_NotifyGardenItemInfo_S)) << "the level that moved";
     }},
    {"BossHallEntered",
     [](test::TestServer& server) {
       makeFighter(server, "ann");
       Bot ann(server);
       ann.enterAs("ann");
       server.failNext(eMessageActivity_EnterBossHall_C);
       EXPECT_NE(enterHall(ann), 0u);
       EXPECT_EQ(attack(ann), static_cast<uint32_t>(msg::battle::eErrorcodeBattle_NotInBossHall));
     }},
    {"BossHallWalk",
     [](test::TestServer& server) {
       makeFighter(server, "ann");
       Bot ann(server);
       ann.enterAs("ann");
       ASSERT_EQ(enterHall(ann), 0u);
       server.failNext(eMessageScene_Movement_CS);
       walk(ann, kBossLine + 20);
       ASSERT_EQ(ann.send(eMessageUtils_Ping_CS), 0u);
       // This refusal also proves that she is in the hall: the entry held and just the step was
       // undone.
       EXPECT_EQ(attack(ann), static_cast<uint32_t>(msg::battle::eErrorcodeBattle_NotNearByBoss));
     }},
    {"TownWalk",
     [](test::TestServer& server) {
       server.createRole("ann", "Ann");
       server.createRole("cid", "Cid");
       Bot ann(server);
       const uint64_t annId = ann.enterAs("ann");
       server.failNext(eMessageScene_Movement_CS);
       walk(ann, 777);
       ASSERT_EQ(ann.send(eMessageUtils_Ping_CS), 0u);
       // Cid enters after the ping, so his unit list shows where the server holds Ann once the
       // walk has been dealt with.
       Bot cid(server);
       cid.enterAs("cid");
       const auto present = cid.got<scene::MessageUnitList>().list();
       const auto seen = std::ranges::find(present, annId, &scene::SceneUnit::roleid);
       ASSERT_NE(seen, present.end());
       EXPECT_NE(seen->pos_x(), 777) << "where she stood";
     }},
    {"LoginAccount",
     [](test::TestServer& server) {
       server.createRole("ann");
       Bot bot(server);
       msg::role::MessageRoleLogin login;
       login.set_account("ann");
       login.set_zoneindex(1);
       login.set_token(devkit::accessTokenFor("ann"));
       server.failNext(eMessageRole_Login_C);
       // The token is the right one, so the login fails just because of failNext. A login left
       // behind would let the name check below through.
       EXPECT_NE(bot.send(login), 0u);
       msg::role::MessageCheckRolenameRequest check;
       check.set_rolename("Somebody");
       EXPECT_EQ(bot.send(check), server::genericError(eMessageRole_CheckRolename_C)) << "nobody has logged in";
     }},
};

class Kept : public testing::TestWithParam<Place> {
 protected:
  Kept() { CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip"); }
  ~Kept() override { CfgMgr::destroy(); }
};

TEST_P(Kept, IsAsTheCommittedRequestsLeftItAfterOneThatChangedItFails) {
  // Built after the fixture has parsed the configuration, and gone before the fixture destroys it.
  test::TestServer server;
  GetParam().walk(server);
}

// GoogleTest wants names without spaces and none twice, which a new Place has to respect.
std::string nameOf(const testing::TestParamInfo<Place>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(InMemory, Kept, testing::ValuesIn(kPlaces), nameOf);

}  // namespace kept
}  // namespace
