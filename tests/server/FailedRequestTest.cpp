#include <gmock/gmock.h>

#include <google/protobuf/message.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "activity.pb.h"
#include "devkit/AccessToken.h"
#include "devkit/server/core/Refusal.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "tests/fuzz/Hostile.h"
#include "tests/support/Bot.h"
#include "utils.pb.h"

// A request that fails once its handler has run tells nobody anything: not the sender, but for the refusal, nor those
// who stand beside him, in the town or in the world boss hall. He stays where he stood, and the others go on seeing
// him: a second login on his connection that fails puts him off only for as long as it lasted.

namespace {
namespace failed {  // the suites share one unit

using namespace velmora;
namespace scene = msg::scene;
using google::protobuf::Descriptor;
using google::protobuf::MessageFactory;
using test::Bot;

constexpr uint32_t kDragon = 701;  // comes on Wednesdays from noon, as the server's clock starts
constexpr int kGesture = 3;

/// A role of level 30, who may fight the boss.
void makeFighter(test::TestServer& server, const std::string& account) {
  server.createRole(account, account);
  const auto exp = cfgRow<ExpLvCfg>(30)->getExp_total();
  server.edit(account, [exp](test::SavedPlayer& player) {
    (*player.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::Exp)] = exp;
  });
}

std::string bodyOf(const google::protobuf::Message& message) { return message.SerializePartialAsString(); }

/// Every request that a client can send, with a typical body (every integer 1, a few entries in each list), and, for
/// those that tell others or move the sender about, one that the handler takes to its end.
std::vector<std::pair<uint16_t, std::string>> everyRequest(const std::map<uint16_t, std::string>& reaching) {
  test::Hostile hostile(73);
  std::vector<std::pair<uint16_t, std::string>> requests;
  for (const auto& [id, types] : test::messagesById({"_C", "_CS"})) {
    if (const auto body = reaching.find(id); body != reaching.end()) {
      requests.emplace_back(id, body->second);
      continue;
    }
    for (const Descriptor* type : types) {
      requests.emplace_back(id, hostile.extreme(*MessageFactory::generated_factory()->GetPrototype(type), 1));
    }
  }
  return requests;
}

bool movedBy(const Bot& watcher, uint64_t roleId) {
  return std::ranges::any_of(watcher.inbox, [roleId](const Bot::Frame& frame) {
    scene::MessageMoveInScene move;
    return frame.id == eMessageScene_Movement_CS && move.ParsePartialFromString(frame.body) &&
           move.roleid() == roleId && move.direction() == kGesture;
  });
}

std::optional<scene::SceneUnit> shown(const scene::MessageUnitList& units, uint64_t roleId) {
  const auto unit = std::ranges::find(units.list(), roleId, &scene::SceneUnit::roleid);
  return unit == units.list().end() ? std::nullopt : std::optional(*unit);
}

class FailedRequest : public testing::Test {
 protected:
  FailedRequest() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    makeFighter(server, "ann");
    makeFighter(server, "cid");
    makeFighter(server, "dee");

    // Ann logs in by hand, so that her entry's token is at hand for an entry that fails.
    login.set_account("ann");
    login.set_zoneindex(1);
    login.set_token(devkit::accessTokenFor("ann"));
    EXPECT_EQ(ann.send(login), 0u);
    const auto roles = ann.got<msg::role::MessageRoleList>();
    entry.set_roleid(roles.rolelist(0).roleid());
    entry.set_token(roles.entertoken());
    EXPECT_EQ(ann.send(entry), 0u);
    spot = ann.got<scene::MessageEnterScene>();
    annId = entry.roleid();
    cid.enterAs("cid");
    ann.poll();
  }
  ~FailedRequest() override { CfgMgr::destroy(); }

  /// Fails each request of Ann's once its handler has run, and looks at what Cid hears: nothing of the request, and
  /// then the gesture that she makes where she stands.
  void failEvery(const char* where, const std::map<uint16_t, std::string>& reaching) {
    scene::MessageMoveInScene gesture;
    gesture.set_direction(kGesture);
    for (const auto& request : everyRequest(reaching)) {
      const uint16_t id = request.first;
      const std::string& body = request.second;
      server.failNext(static_cast<MsgID>(id));
      ann.post(id, body);
      ann.poll();
      ASSERT_FALSE(ann.isClosed()) << where << ", request " << id;
      const auto refusal = std::ranges::find_if(ann.inbox, [id](const Bot::Frame& frame) {
        msg::utils::MessageUtilsErrorcode error;
        return frame.id == eMessageUtils_Errorcode_S && error.ParsePartialFromString(frame.body) && error.cmd() == id;
      });
      ASSERT_NE(refusal, ann.inbox.end()) << where << ", request " << id << " is refused";
      msg::utils::MessageUtilsErrorcode error;
      error.ParsePartialFromString(refusal->body);
      if (error.result() == server::genericError(id)) failedAtTheEnd.insert(id);

      cid.poll();
      EXPECT_THAT(cid.inboxIds(), testing::IsEmpty()) << where << ": Cid hears of request " << id << " that failed";
      ann.post(gesture.id(), bodyOf(gesture));
      ann.poll();
      cid.poll();
      EXPECT_TRUE(movedBy(cid, annId)) << where << ": after request " << id << " Ann is gone for Cid";
    }
    for (const auto& [id, body] : reaching) EXPECT_TRUE(failedAtTheEnd.contains(id)) << id << " failed at its end";
  }

  test::TestServer server;
  Bot ann{server};
  Bot cid{server};
  msg::role::MessageRoleLogin login;
  msg::role::MessageRoleEnterGame entry;
  uint64_t annId = 0;
  scene::MessageEnterScene spot;  ///< where she came into the town
  std::set<uint16_t> failedAtTheEnd;
};

TEST_F(FailedRequest, TellsNobodyAndLeavesTheSenderWhereHeStoodInTheTownAndInTheHall) {
  msg::role::MessageRoleChat line;
  line.set_channel(msg::role::MessageRoleChat::eChatChannel_World);
  line.set_content("hello\x01");
  scene::MessageMoveInScene walk;
  walk.set_direction(-1);
  walk.set_pos_x(777);
  walk.set_pos_y(150);
  msg::activity::MessageEnterBossHall hall;
  hall.set_activityid(kDragon);
  scene::MessageTalkNPC talk;
  talk.set_npcid(4);
  const std::map<uint16_t, std::string> common{
      {eMessageRole_Login_C, bodyOf(login)},   {eMessageRole_EnterGame_C, bodyOf(entry)},
      {eMessageRole_Chat_CS, bodyOf(line)},    {eMessageScene_Movement_CS, bodyOf(walk)},
      {eMessageScene_TalkNPC_C, bodyOf(talk)}, {eMessageUtils_Ping_CS, {}},
  };

  std::map<uint16_t, std::string> inTown = common;
  inTown.emplace(eMessageActivity_EnterBossHall_C, bodyOf(hall));
  failEvery("in the town", inTown);
  {
    Bot dee(server);
    dee.enterAs("dee");
    const auto seen = shown(dee.got<scene::MessageUnitList>(), annId);
    ASSERT_TRUE(seen.has_value()) << "a newcomer to the town sees Ann";
    EXPECT_EQ(std::pair(seen->pos_x(), seen->pos_y()), std::pair(spot.pos_x(), spot.pos_y())) << "where she stood";
  }
  cid.poll();
  ann.poll();
  {
    // Her account comes in on another connection, whose entry takes her role over and then fails: the connection
    // that plays her is neither told to go nor let go, and the town hears nothing.
    Bot other(server);
    ASSERT_EQ(other.send(login), 0u);
    msg::role::MessageRoleEnterGame takeOver = entry;
    takeOver.set_token(other.got<msg::role::MessageRoleList>().entertoken());
    server.failNext(eMessageRole_EnterGame_C);
    EXPECT_EQ(other.send(takeOver), server::genericError(eMessageRole_EnterGame_C));
    ann.poll();
    EXPECT_THAT(ann.inboxIds(), testing::IsEmpty()) << "she is not put off";
    EXPECT_FALSE(ann.isClosed());
    cid.poll();
    EXPECT_THAT(cid.inboxIds(), testing::IsEmpty());
  }
  scene::MessageMoveInScene gesture;
  gesture.set_direction(kGesture);
  ASSERT_EQ(ann.send(gesture), 0u);
  cid.poll();
  EXPECT_TRUE(movedBy(cid, annId)) << "she plays on in the town";

  ASSERT_EQ(cid.send(hall), 0u);
  ASSERT_EQ(ann.send(hall), 0u);
  const auto place = ann.got<scene::MessageEnterScene>();
  cid.poll();
  std::map<uint16_t, std::string> inHall = common;
  inHall.emplace(eMessageScene_LeaveScene_C, std::string());
  failEvery("in the hall", inHall);
  Bot dee(server);
  dee.enterAs("dee");
  ASSERT_EQ(dee.send(hall), 0u);
  const auto seen = shown(dee.got<scene::MessageUnitList>(), annId);
  ASSERT_TRUE(seen.has_value()) << "a newcomer to the hall sees Ann";
  EXPECT_EQ(std::pair(seen->pos_x(), seen->pos_y()), std::pair(place.pos_x(), place.pos_y())) << "where she stood";
}

}  // namespace failed
}  // namespace
