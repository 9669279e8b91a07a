/*
 * Plays the quest module from the client's side: a bot enters as a stored role, sends requests,
 * and the tests compare the refusal codes, the messages that come back and the saved player. Every
 * test builds its own server and role, so progress in one cannot reach another. Each asks for the
 * quest list first and then hands quests in. An accepted hand-in changes the state, so the same
 * request gets a different answer the second time, and the order of the steps within a test
 * matters.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "quest.pb.h"
#include "role.pb.h"
#include "scene.pb.h"
#include "tests/support/Bot.h"

namespace {

using namespace velmora;
namespace quest = msg::quest;
using testing::Contains;
using testing::Not;

constexpr uint32_t kFirstSteps = 1001;  ///< clear the first level; the first of a series
constexpr uint32_t kNextSteps = 1002;
constexpr uint32_t kTalkToTheCaptain = 1051;  ///< talk to the town's NPC 4
constexpr uint32_t kMidas = 104;              ///< a daily quest: one coin exchange, 10 points

// Serves achievements and daily quests alike, as it needs only entries with a questid(). An empty
// list gives false.
template <class List>
bool lists(const List& doing, uint32_t questId) {
  return std::ranges::any_of(doing, [questId](const auto& info) { return info.questid() == questId; });
}

quest::MessageSubmitQuestRequest handIn(uint32_t questId) {
  quest::MessageSubmitQuestRequest request;
  request.set_questid(questId);
  return request;
}

msg::scene::MessageTalkNPC talkTo(uint32_t npc) {
  msg::scene::MessageTalkNPC request;
  request.set_npcid(npc);
  return request;
}

quest::MessageDrawDailyQuestRewardsRequest draw(uint32_t stage) {
  quest::MessageDrawDailyQuestRewardsRequest request;
  request.set_stage(stage);
  return request;
}

TEST(Quests, AnAchievementIsHandedInOnceWhenCompleteAndItsSuccessorIsAnnounced) {
  test::TestServer server;
  server.createRole("veteran");
  test::Bot bot(server);
  bot.enterAs("veteran");
  EXPECT_THAT(bot.inboxIds(), Contains(eMessageQuest_QuestProgress_S)) << "what waits to be handed in, for the town";
  ASSERT_EQ(bot.send(eMessageQuest_GetQuestList_C), 0u);
  const auto achievements = bot.got<quest::MessageAchievementList>();
  EXPECT_TRUE(lists(achievements.doinglist(), kFirstSteps));
  EXPECT_FALSE(lists(achievements.doinglist(), kNextSteps)) << "given once the first is handed in";

  // Two kinds of refusal: a quest that is being done but lacks its deed is not complete, while a
  // successor not yet given and an id such as 999999 are both simply not being done.
  EXPECT_EQ(bot.send(handIn(kTalkToTheCaptain)), quest::eErrorcodeQuest_QuestIsntComplete);
  EXPECT_EQ(bot.send(handIn(kNextSteps)), quest::eErrorcodeQuest_QuestIsntDoing);
  EXPECT_EQ(bot.send(handIn(999999)), quest::eErrorcodeQuest_QuestIsntDoing);

  ASSERT_EQ(bot.send(handIn(kFirstSteps)), 0u);
  EXPECT_EQ(bot.got<quest::MessageSubmitQuestResponse>().questid(), kFirstSteps);
  EXPECT_THAT(bot.inboxIds(), Contains(eMessageItem_BagChangeList_S)) << "its rewards";
  // No list is asked for in between: the hand-in alone brings the successor.
  const auto next = bot.got<quest::MessageAcceptQuest>();
  EXPECT_EQ(next.questinfo().questid(), kNextSteps);
  EXPECT_EQ(next.questinfo().counter(), 1u) << "its level is cleared already";

  EXPECT_EQ(bot.send(handIn(kFirstSteps)), quest::eErrorcodeQuest_QuestIsntDoing);
  EXPECT_THAT(server.player("veteran").quests().achieved(), Contains(kFirstSteps));
}

TEST(Quests, DailyDeedsAdvanceTheQuestsWhosePointsOpenTheStagesOnce) {
  test::TestServer server;
  server.createRole("veteran");
  test::Bot bot(server);
  bot.enterAs("veteran");
  ASSERT_EQ(bot.send(eMessageQuest_GetQuestList_C), 0u);
  const auto daily = bot.got<quest::MessageDailyQuestList>();
  EXPECT_EQ(daily.status(), 0u);
  EXPECT_TRUE(daily.donelist().empty());
  ASSERT_TRUE(lists(daily.doinglist(), kMidas));
  // The refusal before the deed shows that the later success comes from the exchange and not from
  // progress the role already had.
  EXPECT_EQ(bot.send(handIn(kMidas)), quest::eErrorcodeQuest_QuestIsntComplete);

  msg::role::MessageExchangeGamecoinRequest exchange;
  // Two exchanges for a quest that needs one: the counter runs on to 2 instead of stopping at the
  // goal, and the quest can still be handed in.
  exchange.set_times(2);
  ASSERT_EQ(bot.send(exchange), 0u);
  const auto progress = bot.got<quest::MessageQuestProgress>().progress();
  EXPECT_EQ(progress.questid(), kMidas);
  EXPECT_EQ(progress.counter(), 2u) << "each exchange of the request";

  ASSERT_EQ(bot.send(handIn(kMidas)), 0u);
  EXPECT_EQ(bot.send(handIn(kMidas)), quest::eErrorcodeQuest_QuestIsntDoing) << "once a day";
  // Stages count from 0, so stage 0 exists and only the score falls short, while 4 is no stage at
  // all. Each case has its own code.
  EXPECT_EQ(bot.send(draw(0)), quest::eErrorcodeQuest_ScoreNotEnough) << "10 of the 40 points";
  EXPECT_EQ(bot.send(draw(4)), quest::eErrorcodeQuest_StageInvalid);

  ASSERT_EQ(bot.send(eMessageQuest_GetQuestList_C), 0u);
  const auto after = bot.got<quest::MessageDailyQuestList>();
  // Checked on both lists, so that a quest left in both, or lost from both, fails.
  EXPECT_THAT(after.donelist(), Contains(kMidas));
  EXPECT_FALSE(lists(after.doinglist(), kMidas));

  // A new day gives the quest again.
  server.setClock(server.clock() + 24 * 3600);
  // The clock has moved by 24 * 3600 = 86400 seconds, which crosses into the next day whatever the
  // hour was. The list is asked for again to see the state after that.
  ASSERT_EQ(bot.send(eMessageQuest_GetQuestList_C), 0u);
  const auto tomorrow = bot.got<quest::MessageDailyQuestList>();
  EXPECT_THAT(tomorrow.donelist(), Not(Contains(kMidas)));
  EXPECT_TRUE(lists(tomorrow.doinglist(), kMidas));
}

TEST(Quests, ATalkCountsForTheQuestOfThatNpcOnlyAndIsKept) {
  test::TestServer server;
  server.createRole("veteran");
  test::Bot bot(server);
  bot.enterAs("veteran");
  ASSERT_EQ(bot.send(eMessageQuest_GetQuestList_C), 0u);
  ASSERT_TRUE(lists(bot.got<quest::MessageAchievementList>().doinglist(), kTalkToTheCaptain));

  // An answer of 0 does not mean that the talk was kept: of these three, only NPC 1 appears in the
  // saved list below.
  for (const uint32_t other : {0u, 1u, 99u}) EXPECT_EQ(bot.send(talkTo(other)), 0u) << "nothing refuses a talk";
  EXPECT_EQ(bot.send(handIn(kTalkToTheCaptain)), quest::eErrorcodeQuest_QuestIsntComplete) << "another NPC's talk";

  EXPECT_EQ(bot.send(talkTo(4)), 0u);
  const auto progress = bot.got<quest::MessageQuestProgress>().progress();
  EXPECT_EQ(progress.questid(), kTalkToTheCaptain);
  EXPECT_EQ(progress.counter(), 1u);
  EXPECT_EQ(bot.send(talkTo(4)), 0u);
  // The talks sent were 0, 1, 99, 4 and 4, and the save holds exactly 1 and 4, in that order.
  EXPECT_THAT(server.player("veteran").quests().npcs_talked(), testing::ElementsAre(1u, 4u)) << "once each";
  EXPECT_EQ(bot.send(handIn(kTalkToTheCaptain)), 0u);
}

}  // namespace
