// The veteran plays the day's quiz by touches: right and wrong answers, a milestone pack, the clock running out,
// the result page, and a quiz that is not open to the player.
#include <gtest/gtest.h>

#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/ActivityAnswerInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/QuizRules.h"
#include "activity.pb.h"
#include "devkit/server/core/Numbering.h"
#include "engine/core/Services.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

using Property = PropertyTypeEnum;
namespace activity = msg::activity;

// What one answer adds to the balance. A wrong answer pays gold too, so the sums below count both
// kinds.
constexpr uint32_t kRightGold = 1000;
constexpr uint32_t kRightDiamonds = 5;
constexpr uint32_t kWrongGold = 200;
/// The pack of three right answers holds 5000 gold.
constexpr uint32_t kThirdRightPack = 5000;

class QuizJourney : public testing::Test, protected test::Journey {
 protected:
  QuizJourney() = default;
  // Lets a derived fixture choose the window before anything is opened; the plain tests use the
  // default one.
  explicit QuizJourney(Size window) : Journey(window) {}

  void openQuiz() {
    open(PanelType::Answer);
    settle();
    // The commit button belongs to the question page and is not shown on the results, so waiting
    // for it also tells that a question is up.
    ASSERT_TRUE(waitFor("btn_commit"));
  }

  // Each answered question adds one to either count, so their sum is the place of the current one:
  // 19 right and 0 wrong give index 19, the twentieth. The reference stays with that question
  // after the counts move on, so a test that needs the old question must take it before answering.
  const QuestionCfg& asked() {
    const auto& questions = quiz().getQuestions();
    const size_t index = quiz().getRightCount() + quiz().getWrongCount();
    EXPECT_LT(index, questions.size());
    return *cfgRow<QuestionCfg>(static_cast<int>(questions.at(index)));
  }

  /// The button that shows that text.
  std::string buttonShowing(const std::string& answer) {
    // The buttons need not follow the order of the config's answers, so the text decides. When
    // none matches, the failure is recorded and button_1 is returned, which gives the caller
    // something to tap.
    for (int n = 1; n <= 4; ++n) {
      if (text(formatText("button_%d/answer_%d", n, n)) == answer) return formatText("button_%d", n);
    }
    ADD_FAILURE() << "no button shows " << answer;
    return "button_1";
  }

  // The config keeps the right answer in the first column; the third serves as a wrong one. It
  // must be called while a question awaits its answer, so tests wait out the verdict between two
  // calls.
  void answer(bool right) {
    const QuestionCfg& question = asked();
    tap(buttonShowing(right ? question.getAnswer1() : question.getAnswer3()));
    tap("btn_commit");
    waitForAnswers();
  }

  /// Only the answer of that button shows its mark.
  void expectChosen(int chosen, const char* when) {
    // Goes through all four buttons, so it fails when the chosen one lacks its mark and also when
    // a second one bears it.
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(shows(formatText("button_%d/selected_%d", n, n)), n == chosen) << when << ": button " << n;
  }

  /// The text of the answer that a request sent.
  std::string sentText(const activity::MessageAnswerActivityRequest& sent) {
    const QuestionCfg* question = cfgRow<QuestionCfg>(static_cast<int>(sent.questionid()));
    // The index sent is the answer's column in the config, from 1 to 4, and not the place of its
    // button: 3 gives columns[2], the text of getAnswer3(). Anything outside that range yields
    // "none" before the array is read.
    if (!question || sent.index() < 1 || sent.index() > 4) return "none";
    const std::string columns[] = {question->getAnswer1(), question->getAnswer2(), question->getAnswer3(),
                                   question->getAnswer4()};
    return columns[sent.index() - 1];
  }

  // Each reading also checks that the client shows the same amount as the server, so a reward that
  // reached only one of them fails here.
  uint32_t balance(Property property) {
    const uint32_t amount = server().balance(kVeteran, property);
    EXPECT_EQ(player().getProperty(property), amount);
    return amount;
  }

  // Writes the counts into the saved player under the day's keys. Tests call it before opening the
  // quiz, which then starts from them.
  void setCounts(uint32_t right, uint32_t wrong) {
    server().edit(kVeteran, [=](test::SavedPlayer& saved) {
      (*saved.mutable_daily())[server::dailyKey(server::kQuizRight)] = right;
      (*saved.mutable_daily())[server::dailyKey(server::kQuizWrong)] = wrong;
    });
  }
};

TEST_F(QuizJourney, AnswersPayAndTheThirdRightOneDrawsItsPack) {
  enterAs();
  openQuiz();
  ASSERT_EQ(quiz().getQuestions().size(), 20U);
  EXPECT_EQ(text("time_text"), std::to_string(asked().getLimittime()));
  EXPECT_NE(text("title_text").find("(1/20)"), std::string::npos);
  expectChosen(1, "the first answer shown starts chosen");
  EXPECT_TRUE(find("btn_commit")->isEnabled()) << "the chosen answer may be sent at once";
  shot("answer/question");
  tap("button_2");
  wait(0.2f);
  expectChosen(2, "another answer tapped");
  tap("button_2");
  wait(0.2f);
  expectChosen(2, "the chosen answer tapped again");
  EXPECT_TRUE(find("btn_commit")->isEnabled());
  // Two taps on button_2 have only moved the choice; the request waits for the commit button or
  // the clock.
  EXPECT_EQ(server().countRequests(eMessageActivity_AnswerActivity_C), 0) << "choosing sends nothing";
  shot("answer/chosen");

  // Both balances are taken before the first answer, and the later checks add to these same
  // figures.
  const uint32_t gold = balance(Property::GameCoin);
  const uint32_t diamonds = balance(Property::Money);
  answer(true);
  EXPECT_EQ(quiz().getRightCount(), 1U);
  EXPECT_EQ(balance(Property::GameCoin), gold + kRightGold);
  EXPECT_EQ(balance(Property::Money), diamonds + kRightDiamonds);
  settle();
  shot("answer/right");
  tap("button_3");
  // The count stays at the one request already sent, although button_3 was tapped while the
  // verdict showed.
  EXPECT_EQ(server().countRequests(eMessageActivity_AnswerActivity_C), 1) << "a sent answer takes no more taps";

  wait(3.0f);  // two bubbles: 0.8 s, then 2 s
  EXPECT_NE(text("title_text").find("(2/20)"), std::string::npos);
  EXPECT_FALSE(shows("answer_right")) << "the verdict leaves with its question";
  answer(false);
  EXPECT_EQ(quiz().getWrongCount(), 1U);
  EXPECT_EQ(balance(Property::GameCoin), gold + kRightGold + kWrongGold);

  wait(3.0f);
  answer(true);
  wait(3.0f);
  answer(true);
  EXPECT_EQ(quiz().getRightCount(), 3U);
  EXPECT_TRUE(rules::quizMilestoneDrawn(quiz().getGotFlag(), 3));
  EXPECT_TRUE(waitFor("label_tips"));
  shot("answer/prize");
  // Three right answers, one wrong and the pack: 3 * 1000 + 200 + 5000 = 8200 gold over the start.
  EXPECT_EQ(balance(Property::GameCoin), gold + 3 * kRightGold + kWrongGold + kThirdRightPack);
  // The pack holds up the next question, so the fifth is looked for only after these two waits,
  // 4.5 s in all, and not after the usual 3.
  wait(2.5f);
  EXPECT_FALSE(shows("label_tips")) << "the pack leaves after two seconds";
  wait(2.0f);
  EXPECT_NE(text("title_text").find("(5/20)"), std::string::npos);
}

TEST_F(QuizJourney, TheClockSubmitsTheFirstAnswerShownAndTheLastAnswerEndsOnTheResults) {
  enterAs();
  // Leaves a single question of the twenty, so the next answer ends the quiz.
  setCounts(19, 0);
  // The drumstick of six right answers was drawn earlier today: the results list its stamina with the answers' pay.
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    (*saved.mutable_daily())[server::dailyKey(server::kQuizDrawn)] = 1U << 6;
    // The key of a won resource holds its type in the bits from 28 up and its id in those below,
    // so both fit in one number.
    const uint32_t stamina =
        static_cast<uint32_t>(CommonResourceType::Property) << 28 | static_cast<uint32_t>(Property::Strength);
    (*saved.mutable_daily())[server::dailyKey(server::kQuizPacksWon, stamina)] = 30;
  });
  openQuiz();
  const QuestionCfg& question = asked();
  const std::string first = text("button_1/answer_1");
  // Half a second past the limit, with no button touched, so the only thing that can send an
  // answer is the clock.
  wait(static_cast<float>(question.getLimittime()) + 0.5f);
  waitForAnswers();
  const auto sent = server().requests<activity::MessageAnswerActivityRequest>();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sentText(sent[0]), first) << "untouched, the clock sends the first answer shown";

  wait(3.0f);
  waitForAnswers();
  ASSERT_TRUE(waitFor("result_panel"));
  EXPECT_FALSE(shows("answer_panel"));
  // The first answer shown may be right or wrong, so the count is read and not assumed. At five
  // points each, 19 right show 95 and 20 show 100, and just one of the two descriptions appears.
  const uint32_t right = quiz().getRightCount();
  EXPECT_EQ(text("right_num"), std::to_string(right));
  EXPECT_EQ(text("score"), std::to_string(right * 5));
  EXPECT_EQ(shows("desc_eq_100"), right == 20);
  EXPECT_EQ(shows("desc_lt_100"), right == 19);
  EXPECT_TRUE(findText("30", find("vbox_prize"))) << "the stamina of the pack among the winnings";
  shot("answer/result");

  // Reopened, it goes straight to the results.
  tap("btn_back");
  settle();
  open(PanelType::Answer);
  waitForAnswers();
  EXPECT_TRUE(waitFor("result_panel"));
  EXPECT_FALSE(shows("btn_commit"));
}

TEST_F(QuizJourney, AQuizLeftOrCutOffComesBackToOneClockAndOneAnswer) {
  enterAs();
  openQuiz();
  answer(true);
  // Closed while the verdict shows, it resumes at the next question.
  tap("btn_back");
  settle();
  open(PanelType::Answer);
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_commit"));
  EXPECT_NE(text("title_text").find("(2/20)"), std::string::npos);

  // The button sends the first answer shown when nothing else is chosen. Cut off while its verdict waits to move on,
  // the question after it is set up once.
  const std::string first = text("button_1/answer_1");
  tap("btn_commit");
  waitForAnswers();
  const auto committed = server().requests<activity::MessageAnswerActivityRequest>();
  ASSERT_FALSE(committed.empty());
  EXPECT_EQ(sentText(committed.back()), first);
  // Cleared before the cut, so that the count at the end holds only what was sent for the third
  // question.
  server().forgetRequests();
  server().drop();
  // Nothing is tapped here: the client must come back and move on to the third question by itself.
  ASSERT_TRUE(waitUntil([this] { return text("title_text").find("(3/20)") != std::string::npos; }, 30)) << describe();
  waitForAnswers();
  const QuestionCfg& third = asked();
  wait(0.5f);
  EXPECT_EQ(text("time_text"), std::to_string(third.getLimittime())) << describe();
  wait(3.0f);  // past the wait that the cut-off verdict had begun
  // With a limit of 20 the label goes from 20 to 17 in these three seconds. A second clock left
  // over from the cut would take it lower.
  EXPECT_EQ(text("time_text"), std::to_string(third.getLimittime() - 3)) << "one clock, a second a second";
  expectChosen(1, "the question set up after the cut");
  tap("button_3");
  const std::string chosen = text("button_3/answer_3");
  // Waits the whole limit, though some seconds of it are gone, so the clock has surely run out.
  wait(static_cast<float>(third.getLimittime()));
  waitForAnswers();
  const auto sent = server().requests<activity::MessageAnswerActivityRequest>();
  ASSERT_EQ(sent.size(), 1U) << "one answer for the question";
  EXPECT_EQ(sent[0].questionid(), static_cast<uint32_t>(third.getId()));
  EXPECT_EQ(sentText(sent[0]), chosen) << "the clock sends the answer chosen";
  // Two answers before the cut and one after it: none was lost and none was counted twice.
  EXPECT_EQ(quiz().getRightCount() + quiz().getWrongCount(), 3U);
}

TEST_F(QuizJourney, AQuizNotOpenToThePlayerClosesWithTheReason) {
  enterAs();
  // The refusal must be in place before the panel opens, because opening it sends the start
  // request.
  server().refuseNext(eMessageActivity_AnswerActivityStart_C, activity::eErrorcodeActivity_AnswerLVNotEnough);
  open(PanelType::Answer);
  waitForAnswers();
  EXPECT_TRUE(waitForText("Your level is too low."));
  settle();
  EXPECT_FALSE(isOpen(PanelType::Answer));
}

TEST_F(QuizJourney, AnAnswerThatTheConnectionTakesIsAskedAgainFromTheStart) {
  enterAs();
  openQuiz();
  const QuestionCfg& question = asked();
  server().delayNext(eMessageActivity_AnswerActivity_C, 20);
  // Tapped by hand and not through answer(), whose waitForAnswers() would sit out the delay
  // instead of leaving the answer on its way.
  tap(buttonShowing(question.getAnswer1()));
  tap("btn_commit");
  wait(0.2f);
  ASSERT_EQ(server().countRequests(eMessageActivity_AnswerActivity_C), 1);
  // Counted just before the cut, so that the check afterwards sees only the starts which the
  // return brought.
  const int starts = server().countRequests(eMessageActivity_AnswerActivityStart_C);
  ASSERT_TRUE(dropAndReturn()) << describe();
  settle();

  // The start runs once more, and sets the same question up afresh: its first answer shown chosen, its whole time.
  EXPECT_EQ(server().countRequests(eMessageActivity_AnswerActivityStart_C), starts + 1);
  EXPECT_NE(text("title_text").find("(1/20)"), std::string::npos) << describe();
  EXPECT_TRUE(find("btn_commit")->isEnabled()) << describe();
  expectChosen(1, "after the cut");
  EXPECT_EQ(text("time_text"), std::to_string(question.getLimittime()));
  shot("answer/after_cut");
  answer(true);
  // The lost answer and its repeat make two requests, yet only one right answer is counted.
  EXPECT_EQ(server().countRequests(eMessageActivity_AnswerActivity_C), 2);
  EXPECT_EQ(quiz().getRightCount(), 1U);
}

TEST_F(QuizJourney, AStartThatTheConnectionTakesRunsAgainOnItsReturn) {
  enterAs();
  server().delayNext(eMessageActivity_AnswerActivityStart_C, 20);
  // Opened without openQuiz(), which waits for the commit button, and that cannot show while the
  // start is unanswered.
  open(PanelType::Answer);
  wait(0.2f);
  const int starts = server().countRequests(eMessageActivity_AnswerActivityStart_C);
  ASSERT_EQ(starts, 1);
  ASSERT_TRUE(dropAndReturn()) << describe();
  settle();
  EXPECT_EQ(server().countRequests(eMessageActivity_AnswerActivityStart_C), starts + 1);
  ASSERT_TRUE(isOpen(PanelType::Answer)) << "the cut is no refusal of the quiz";
  ASSERT_TRUE(waitFor("btn_commit")) << describe();
  answer(true);
  EXPECT_EQ(quiz().getRightCount(), 1U);
}

/// The quiz at each shape of window, opened there and carried into a narrow one by a resize.
class QuizFits : public QuizJourney, public testing::WithParamInterface<Size> {
 protected:
  // Hands the parameter down as the window's size, so the quiz is first laid out at that shape.
  QuizFits() : QuizJourney(GetParam()) {}

  /// The question page stands right of the sage and inside the window.
  void expectClearOfTheSage(const char* when) {
    // Compared in world coordinates, as the sage and the page are separate widgets. The window's
    // edges allow half a unit of rounding; the sage's edge allows none.
    const Rect sage = worldBox(*find("img_yinba"));
    const Rect page = worldBox(*find("answer_panel"));
    const Rect window = engine::director().getVisibleRect();
    EXPECT_LE(sage.getMaxX(), page.getMinX()) << when << ": the answers cover the sage";
    EXPECT_LE(page.getMaxX(), window.getMaxX() + 0.5f) << when;
    EXPECT_GE(page.getMinY(), window.getMinY() - 0.5f) << when;
    EXPECT_TRUE(expectTouchable(find("button_1"), Where::current())) << when;
  }
};

TEST_P(QuizFits, TheQuestionPageStandsClearOfTheSage) {
  enterAs();
  openQuiz();
  expectClearOfTheSage("as opened");
  shot("answer/fits");
  resize({960, 640});
  settle();
  expectClearOfTheSage("resized to 960x640");
  // Answering goes through real taps, so it fails if the buttons were redrawn after the resize but
  // their touch areas stayed behind.
  answer(true);
  EXPECT_EQ(quiz().getRightCount(), 1U) << "an answer is tapped where it is drawn";
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, QuizFits,
                         testing::Values(Size{1136, 640}, Size{960, 640}, Size{1024, 768}, Size{800, 600}),
                         [](const testing::TestParamInfo<Size>& size) {
                           // Names each case by its size, such as 1136x640. The cast to int
                           // matters: a float would be written with a decimal point, which a test
                           // name may not contain.
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

}  // namespace
}  // namespace velmora
