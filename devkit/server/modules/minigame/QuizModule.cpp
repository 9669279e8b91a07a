/*
 * Runs a daily quiz whose progress lives in the player's daily counters: right answers, wrong
 * answers, a mask of milestones drawn and what their packs gave. The day's questions are not
 * saved; they are derived again from the day number whenever they are needed, and the number of
 * answers given tells which question is next. Each handler passes requireOpen with its own error
 * codes before it does anything else, and counters and goods change only after the remaining
 * checks. The final list of winnings is worked out from the counters, so it has to use the same
 * reward amounts as the answers did.
 */
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/rules/QuizRules.h"
#include "activity.pb.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/story/LevelPlay.h"

namespace server {
namespace {

using namespace velmora;
namespace activity = msg::activity;

/// The activity sort of the quiz.
constexpr int kQuizSort = 7;
// An upper limit. It also keeps the right count at 20 or less, which fits the 32-bit mask of drawn
// milestones, where the count itself is the bit number.
constexpr size_t kQuestionsADay = 20;
/// The first of a question's answers is the right one; the client shuffles them.
constexpr uint32_t kRightAnswer = 1;

// Both the grant for an answer and the final list read these amounts. The list multiplies them by
// the day's counts, so a change here also alters what is shown for answers already given.
const Goods& answerReward(bool right) {
  static const Goods rightReward{amountOf(Property::GameCoin, 1000), amountOf(Property::Money, 5)};
  static const Goods wrongReward{amountOf(Property::GameCoin, 200)};
  return right ? rightReward : wrongReward;
}

/// The day's questions: the same for everyone on a day, in an order of the day's own.
std::vector<uint32_t> questionsOf(int day) {
  std::vector<uint32_t> ids;
  for (const QuestionCfg* row : cfgRows<QuestionCfg>()) ids.push_back(static_cast<uint32_t>(row->getId()));
  // The day is the whole seed, so repeated calls on one day give the same order as long as the
  // table stays the same. How std::shuffle uses the generator is left to the standard library, so
  // another library may order the questions differently.
  std::mt19937 random(static_cast<uint32_t>(day));
  std::shuffle(ids.begin(), ids.end(), random);
  // A short table gives all its rows; without the min, resize would pad the list with ids of 0.
  ids.resize(std::min(ids.size(), kQuestionsADay));
  return ids;
}

/// Refuses with the case that the request names unless the quiz is open to the player today.
void requireOpen(const Player& player, uint32_t activityId, uint32_t notOpen, uint32_t lowLevel, uint32_t wrongSort) {
  const ActivityCfg& row = need(cfgRow<ActivityCfg>(static_cast<int>(activityId)), notOpen);
  // Checked before the day, so the id of another sort of activity gets wrongSort whether or not
  // that activity runs today.
  require(row.getSort() == kQuizSort, wrongSort);
  require(runsToday(row), notOpen);
  require(std::cmp_greater_equal(player.level(), row.getOpen()), lowLevel);
}

/// A resource as the subject of a daily counter, and back: its kind above an id of 28 bits.
constexpr int kKindShift = 28;
// Type 2 with object 5 becomes 2 * 2^28 + 5 = 536870917. The object must stay below 2^28 and the
// type below 16, or goodOf cannot restore them.
uint32_t subjectOf(const PrizeRes& good) { return static_cast<uint32_t>(good.type) << kKindShift | good.object; }
PrizeRes goodOf(uint32_t subject, uint32_t count) {
  return {static_cast<CommonResourceType>(subject >> kKindShift), subject & ((1U << kKindShift) - 1), count};
}

/// What the milestone packs drawn today gave, in a fixed order.
Goods packsWon(const Player& player) {
  std::vector<std::pair<uint32_t, uint32_t>> counted;
  for (const auto& [key, count] : player.data.daily()) {
    // The upper 32 bits of a daily key name the counter and the lower 32 hold the subject, which
    // is what the cast keeps.
    if (key >> 32 == kQuizPacksWon && count != 0) counted.emplace_back(static_cast<uint32_t>(key), count);
  }
  // A protobuf map has no defined order. Sorting by subject puts the type first and the object
  // second, since the type sits in the high bits.
  std::ranges::sort(counted);
  Goods won;
  for (const auto& [subject, count] : counted) won.push_back(goodOf(subject, count));
  return won;
}

uint32_t rightCount(const Player& player) { return player.today(kQuizRight); }
uint32_t wrongCount(const Player& player) { return player.today(kQuizWrong); }
// Also the zero-based position of the next question in the day's list.
uint32_t answered(const Player& player) { return rightCount(player) + wrongCount(player); }

// Records nothing, so answering does not depend on a start having come first.
void start(Call& call, const activity::MessageAnswerActivityStartRequest& request) {
  requireOpen(call.player(), request.activityid(), activity::eErrorcodeActivity_AnswerNotOpen,
              activity::eErrorcodeActivity_AnswerLVNotEnough, activity::eErrorcodeActivity_AnswerSortInvalid);
  call.send(activity::MessageAnswerActivityStartResponse());
}

void list(Call& call, const activity::MessageAnswerActivityListRequest& request) {
  const Player& player = call.player();
  requireOpen(player, request.activity(), activity::eErrorcodeActivity_AnswerNotOpen,
              activity::eErrorcodeActivity_AnswerLVNotEnough, activity::eErrorcodeActivity_AnswerSortInvalid);
  activity::MessageAnswerActivityListResponse reply;
  reply.set_activity(request.activity());
  reply.set_rightcount(rightCount(player));
  reply.set_wrongcount(wrongCount(player));
  reply.set_gotflag(player.today(kQuizDrawn));
  for (const uint32_t id : questionsOf(player.data.day())) reply.add_questions(id);
  call.send(reply);
}

void answer(Call& call, const activity::MessageAnswerActivityRequest& request) {
  Player& player = call.player();
  requireOpen(player, request.activity(), activity::eErrorcodeActivity_AnswerNotOpen1,
              activity::eErrorcodeActivity_AnswerLVNotEnough1, activity::eErrorcodeActivity_AnswerSortInvalid1);
  const std::vector<uint32_t> questions = questionsOf(player.data.day());
  const uint32_t done = answered(player);
  require(done < questions.size(), activity::eErrorcodeActivity_AnswerHasFinish);
  const auto asked = std::find(questions.begin(), questions.end(), request.questionid());
  require(asked != questions.end(), activity::eErrorcodeActivity_AnswerInvalidID);
  // Questions are answered strictly in order: after 3 answers only the one at position 3 passes. A
  // repeated request is refused too, because the count has moved on by then.
  require(asked - questions.begin() == done, activity::eErrorcodeActivity_HasAnswered);
  // Refused before anything is counted, so a bad index does not use up the question.
  require(request.index() >= 1 && request.index() <= 4, activity::eErrorcodeActivity_AnswerInvalidID);

  const bool right = request.index() == kRightAnswer;
  player.countToday(right ? kQuizRight : kQuizWrong);
  spendAndGrant(call, {.grant = answerReward(right)});

  activity::MessageAnswerActivityResponse reply;
  reply.set_activity(request.activity());
  reply.set_questionid(request.questionid());
  // In the reply the index is the verdict, 1 for right and 0 for wrong, not the answer picked.
  reply.set_index(right ? 1 : 0);
  for (const PrizeRes& good : answerReward(right)) {
    auto& reward = *reply.add_reward();
    reward.set_prop(good.object);
    reward.set_value(good.count);
  }
  call.send(reply);
}

void drawMilestone(Call& call, const activity::MessageAnswerDrawRewardRequest& request) {
  Player& player = call.player();
  requireOpen(player, request.activity(), activity::eErrorcodeActivity_AnswerRewardNotOpen,
              activity::eErrorcodeActivity_AnswerLVNotEnough2, activity::eErrorcodeActivity_AnswerSortInvalid2);
  const uint32_t right = rightCount(player);
  // The request names no milestone; the current right count chooses the pack, and 0 means there is
  // none. The limit of 32 below keeps the shift by this count defined.
  const uint32_t pack = rules::quizMilestonePack(right);
  require(pack != 0 && right < 32, activity::eErrorcodeActivity_AnswerRewardNo);
  const uint32_t flag = player.today(kQuizDrawn);
  require(!rules::quizMilestoneDrawn(flag, right), activity::eErrorcodeActivity_AnswerRewardGoted);
  // The counter is a sum, so adding works as setting a bit only while no bit is added twice, which
  // the check above prevents. With 5 right answers it adds 32.
  player.countToday(kQuizDrawn, 0, 1U << right);
  const Goods won = spendAndGrant(call, {.grant = {{CommonResourceType::Pack, pack, 1}}});
  // Saved by resource so that packsWon can give the contents back for the final list.
  for (const PrizeRes& good : won) player.countToday(kQuizPacksWon, subjectOf(good), good.count);

  activity::MessageAnswerDrawRewardResponse reply;
  reply.set_activity(request.activity());
  listGoods(won, *reply.mutable_rewards());
  // Read again, because the local flag still lacks the bit just added.
  reply.set_flag(player.today(kQuizDrawn));
  call.send(reply);
}

void listWinnings(Call& call, const activity::MessageAnswerRewardListRequest& request) {
  const Player& player = call.player();
  requireOpen(player, request.activity(), activity::eErrorcodeActivity_AnswerRewardListNotOpen,
              activity::eErrorcodeActivity_AnswerLVNotEnough3, activity::eErrorcodeActivity_AnswerSortInvalid3);
  require(answered(player) >= questionsOf(player.data.day()).size(), activity::eErrorcodeActivity_AnswerNotGoing2);

  // What the answers and the milestone packs gave, added up by resource.
  Goods won;
  const auto add = [&won](const Goods& goods, uint32_t times) {
    for (const PrizeRes& good : goods) {
      if (times == 0) continue;
      auto same = std::find_if(won.begin(), won.end(), [&good](const PrizeRes& kept) {
        return kept.type == good.type && kept.object == good.object;
      });
      // insert returns the place of the new entry, which is needed because growing the vector may
      // invalidate the old iterator.
      if (same == won.end()) same = won.insert(won.end(), {good.type, good.object, 0});
      same->count += good.count * times;
    }
  };
  // With 12 right and 8 wrong answers, GameCoin comes to 12 * 1000 + 8 * 200 = 13600 in one entry
  // and Money to 12 * 5 = 60. The pack goods are totals already, so they are added once.
  add(answerReward(true), rightCount(player));
  add(answerReward(false), wrongCount(player));
  add(packsWon(player), 1);
  activity::MessageAnswerRewardListResponse reply;
  reply.set_activity(request.activity());
  listGoods(won, *reply.mutable_rewards());
  call.send(reply);
}

}  // namespace

void addQuizRoutes(Routes& routes) {
  routes.add(eMessageActivity_AnswerActivityStart_C, start);
  routes.add(eMessageActivity_AnswerActivityList_C, list);
  routes.add(eMessageActivity_AnswerActivity_C, answer);
  routes.add(eMessageActivity_AnswerGetReward_C, drawMilestone);
  routes.add(eMessageActivity_AnswerRewardList_C, listWinnings);
}

VELMORA_SERVER_ROUTES(addQuizRoutes);

}  // namespace server
