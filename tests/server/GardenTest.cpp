/*
 * Grants a logged-in role experience after its client has fetched the garden, and checks that the
 * next request brings the changed count once. The counts fetched first are the baseline, and two
 * pings are the requests that follow: one finds the notice, the other does not.
 */
#include <gmock/gmock.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "operation.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace operation = msg::operation;
using testing::Contains;
using testing::Not;

/// Day 1: reach level 5, and have 2 heroes.
constexpr uint32_t kReachLevel5 = 101;
constexpr uint32_t kHaveTwoHeroes = 103;

// A missing task fails the test but does not stop it, and counts as 0.
uint32_t countOf(const operation::MessageGetGardenInfoResponse& garden, uint32_t task) {
  for (const auto& item : garden.items()) {
    if (item.id() == task) return item.count();
  }
  ADD_FAILURE() << "no task " << task;
  return 0;
}

TEST(Garden, AClientThatHoldsTheGardenHearsOfEachCountThatMovesOnceAfterItsNextRequest) {
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  test::TestServer server;
  server.createNewcomer("nell");
  test::Bot bot(server);
  bot.enterAs("nell");
  ASSERT_EQ(bot.send(eMessageOperation_GetGardenInfo_C), 0u);
  const auto garden = bot.got<operation::MessageGetGardenInfoResponse>();
  const uint32_t level = countOf(garden, kReachLevel5);
  const uint32_t heroes = countOf(garden, kHaveTwoHeroes);

  // The grant happens on the server, so the client has sent nothing yet that could carry the
  // notice.
  server.grant("nell", {{CommonResourceType::Property, static_cast<uint32_t>(PropertyTypeEnum::Exp),
                         static_cast<uint32_t>(cfgRow<ExpLvCfg>(4)->getExp_total())}});
  ASSERT_EQ(bot.send(eMessageUtils_Ping_CS), 0u);
  const auto notice = bot.got<operation::MessageNotifyGardenItemInfo>();
  EXPECT_EQ(notice.item().id(), kReachLevel5);
  EXPECT_GT(notice.item().count(), level);
  EXPECT_EQ(notice.item().state(), 0u);
  // Here other.id() is the message's own id, while item().id() is the task's.
  for (const auto& frame : bot.inbox) {
    operation::MessageNotifyGardenItemInfo other;
    if (frame.id == other.id() && other.ParsePartialFromString(frame.body)) {
      EXPECT_NE(other.item().id(), kHaveTwoHeroes) << "still " << heroes << " heroes";
    }
  }

  // The inbox holds what the latest send brought, so the first notice cannot be found here again.
  ASSERT_EQ(bot.send(eMessageUtils_Ping_CS), 0u);
  EXPECT_THAT(bot.inboxIds(), Not(Contains(eMessageOperation_NotifyGardenItemInfo_S))) << "told once";
}

}  // namespace
