#include <gmock/gmock.h>

#include <algorithm>

#include "Classes/app/guide/Guides.h"
#include "role.pb.h"
#include "tests/support/Bot.h"

namespace {

using namespace velmora;
namespace role = msg::role;
using testing::Contains;
using testing::Not;

/// Two guides of the first chapter, and one that comes much later.
constexpr uint32_t kLaterGuide = guide::kArena;
constexpr uint32_t kFirstGuide = guide::kRecruit;
constexpr uint32_t kSecondGuide = guide::kFormation;

role::MessageUpdateTiroGuideRequest savePoint(uint32_t guide, uint32_t state) {
  role::MessageUpdateTiroGuideRequest request;
  request.set_guideid(guide);
  request.set_state(state);
  return request;
}

TEST(GuideSavePoints, ANewRoleStartsWithoutAGuideAndKeepsItsSavePointsAcrossLogins) {
  test::TestServer server;
  server.createNewcomer("ann", "Ann");
  {
    test::Bot bot(server);
    bot.enterAs("ann");
    ASSERT_EQ(bot.send(eMessageRole_GetTiroGuideInfo_C), 0u);
    const auto fresh = bot.got<role::MessageGetTiroGuideInfoResponse>();
    EXPECT_EQ(fresh.guideid(), 0u) << "the client begins the first guide itself";
    EXPECT_THAT(fresh.finishlist(), Not(Contains(kFirstGuide)));
    EXPECT_THAT(fresh.finishlist(), Not(Contains(kLaterGuide))) << "a guide with steps waits to be played";

    // A save point in the middle of a guide, and its last step, both report it finished.
    for (const auto& [guide, state] : {std::pair{10101U, 0U}, {10101U, 1U}, {10101U, 1U}, {10201U, 0U}}) {
      ASSERT_EQ(bot.send(savePoint(guide, state)), 0u);
      EXPECT_EQ(bot.got<role::MessageUpdateTiroGuideResponse>().guideid(), guide);
    }
  }
  test::Bot again(server);
  again.enterAs("ann");
  ASSERT_EQ(again.send(eMessageRole_GetTiroGuideInfo_C), 0u);
  const auto kept = again.got<role::MessageGetTiroGuideInfoResponse>();
  EXPECT_EQ(kept.guideid(), 10201u);
  EXPECT_EQ(kept.state(), 0u);
  EXPECT_THAT(kept.finishlist(), Contains(kFirstGuide));
  EXPECT_THAT(kept.finishlist(), Not(Contains(kSecondGuide)));
  EXPECT_EQ(std::ranges::count(kept.finishlist(), kFirstGuide), 1) << "reported twice, listed once";
}

}  // namespace
