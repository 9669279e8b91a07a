/*
 * Plays one round of the quiz and checks its closing results against what the player's balances
 * really gained. The balances are noted before the start; then each question is answered, the
 * first six rightly, with a pack drawn at each milestone. At the end the listed rewards are summed
 * by property and compared with the differences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "Classes/model/vo/PrizeRes.h"
#include "activity.pb.h"
#include "tests/support/Bot.h"

namespace quiz_server {

using namespace velmora;
namespace activity = msg::activity;
using Property = PropertyTypeEnum;

constexpr uint32_t kQuiz = 601;
/// The server's questions put the right answer first.
constexpr uint32_t kRightAnswer = 1;
constexpr uint32_t kWrongAnswer = 3;
/// The milestones of 3 and 6 right answers: a purse of gold and a drumstick of stamina.
constexpr uint32_t kMilestones[] = {3, 6};

TEST(QuizServer, TheResultsListEverythingThatTheAnswersAndTheMilestonePacksPaid) {
  test::TestServer server;
  server.createRole("veteran");
  test::Bot bot(server);
  bot.enterAs("veteran");
  const Property paid[] = {Property::GameCoin, Property::Money, Property::Strength};
  std::map<Property, uint32_t> before;
  for (const Property property : paid) before[property] = server.balance("veteran", property);

  activity::MessageAnswerActivityStartRequest start;
  start.set_activityid(kQuiz);
  ASSERT_EQ(bot.send(start), 0u);
  activity::MessageAnswerActivityListRequest list;
  list.set_activity(kQuiz);
  ASSERT_EQ(bot.send(list), 0u);
  const auto questions = bot.got<activity::MessageAnswerActivityListResponse>().questions();
  ASSERT_FALSE(questions.empty());

  uint32_t right = 0;
  for (const uint32_t question : questions) {
    activity::MessageAnswerActivityRequest answer;
    answer.set_activity(kQuiz);
    answer.set_questionid(question);
    // `right` counts the right answers so far: at 0 to 5 the next is answered rightly, and from 6
    // on wrongly.
    const bool answersRight = right < kMilestones[1];
    answer.set_index(answersRight ? kRightAnswer : kWrongAnswer);
    ASSERT_EQ(bot.send(answer), 0u);
    // A wrong answer leaves `right` at 6, which is a milestone. Without this skip, the pack would
    // be drawn again after each wrong answer.
    if (!answersRight) continue;
    ++right;
    if (std::ranges::find(kMilestones, right) == std::end(kMilestones)) continue;
    activity::MessageAnswerDrawRewardRequest draw;
    draw.set_activity(kQuiz);
    ASSERT_EQ(bot.send(draw), 0u) << right;
  }

  activity::MessageAnswerRewardListRequest results;
  results.set_activity(kQuiz);
  ASSERT_EQ(bot.send(results), 0u);
  const auto won = bot.got<activity::MessageAnswerRewardListResponse>();
  std::map<Property, uint32_t> listed;
  for (const auto& reward : won.rewards()) {
    ASSERT_EQ(reward.type(), static_cast<uint32_t>(CommonResourceType::Property)) << "the packs hold properties";
    // Added up, as several rewards may pay the same property.
    listed[static_cast<Property>(reward.object())] += reward.count();
  }
  for (const Property property : paid) {
    EXPECT_EQ(listed[property], server.balance("veteran", property) - before[property])
        << "property " << static_cast<int>(property);
  }
  // The comparison above would also hold at 0 on both sides, so this makes sure that stamina was
  // paid.
  EXPECT_GT(listed[Property::Strength], 0u) << "the drumstick's stamina";
}

}  // namespace quiz_server
