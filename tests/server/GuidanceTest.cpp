#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/guide/Guides.h"
#include "role.pb.h"
#include "tests/support/Bot.h"

namespace {

using namespace velmora;
namespace role = msg::role;
using testing::Contains;
using testing::ElementsAre;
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

role::MessageUpdateDialogueRequest seen(uint32_t dialogue) {
  role::MessageUpdateDialogueRequest request;
  request.set_dialogue(dialogue);
  return request;
}

constexpr uint32_t refusalOf(uint16_t request) { return uint32_t{request} << 8 | 0xFF; }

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

// A save point or a seen dialogue is kept only when the tables hold it, so that nothing a client sends grows the
// role's record beyond what the tables bound; what they do not hold is refused and nothing of it kept.
TEST(GuideSavePoints, WhatTheTablesDoNotHoldIsRefusedAndNothingOfItIsKept) {
  constexpr uint32_t kDialogue = 5010101;  // a chain of the dialogue table
  constexpr uint32_t kChapter = 1;         // a chapter, whose introduction counts as a dialogue
  test::TestServer server;
  server.createNewcomer("ann", "Ann");
  test::Bot bot(server);
  bot.enterAs("ann");
  ASSERT_EQ(bot.send(savePoint(10101, 0)), 0u);
  ASSERT_EQ(bot.send(seen(kDialogue)), 0u);
  ASSERT_EQ(bot.send(seen(kChapter)), 0u);

  const struct {
    const char* what;
    std::string body;
    uint16_t id;
  } refused[] = {
      {"no guide", savePoint(0, 0).SerializePartialAsString(), eMessageRole_UpdateTiroGuide_C},
      {"a guide that no table holds, finished", savePoint(99'999, 1).SerializePartialAsString(),
       eMessageRole_UpdateTiroGuide_C},
      {"the last id there is", savePoint(UINT32_MAX, 0).SerializePartialAsString(), eMessageRole_UpdateTiroGuide_C},
      {"a state that only the server sends", savePoint(10201, 2).SerializePartialAsString(),
       eMessageRole_UpdateTiroGuide_C},
      {"a state of no meaning", savePoint(10201, 7).SerializePartialAsString(), eMessageRole_UpdateTiroGuide_C},
      {"no dialogue", seen(0).SerializePartialAsString(), eMessageRole_UpdateDialogue_C},
      {"a dialogue that no table holds", seen(9'999'999).SerializePartialAsString(), eMessageRole_UpdateDialogue_C},
      {"the last id there is, seen", seen(UINT32_MAX).SerializePartialAsString(), eMessageRole_UpdateDialogue_C},
  };
  for (const auto& [what, body, id] : refused) EXPECT_EQ(bot.send(id, body), refusalOf(id)) << what;

  // However many ids a client makes up, the record stays as the tables bound it.
  for (uint32_t made = 0; made < 3'000; ++made) {
    ASSERT_EQ(bot.send(savePoint(2'000'000'000 + made, 1)), refusalOf(eMessageRole_UpdateTiroGuide_C));
    ASSERT_EQ(bot.send(seen(2'000'000'000 + made)), refusalOf(eMessageRole_UpdateDialogue_C));
  }
  const test::SavedPlayer kept = server.player("ann");
  EXPECT_EQ(kept.guidance().guide(), 10101u);
  EXPECT_EQ(kept.guidance().state(), 0u);
  EXPECT_THAT(kept.guidance().finished_guides(), testing::IsEmpty());
  EXPECT_THAT(kept.guidance().seen_dialogues(), ElementsAre(kDialogue, kChapter));
}

}  // namespace
