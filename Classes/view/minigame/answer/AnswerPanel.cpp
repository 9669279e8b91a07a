/*
 * Runs a quiz against the server, one reply leading to the next request: start, question list,
 * then an answer and its verdict for each question, and finally the reward list that opens the
 * result page. The right and wrong counts in quiz() decide which question comes next and when the
 * quiz is over, so the panel can resume wherever those counts stand. Within a question, selected_
 * and committed_ keep the buttons and the clock from sending two answers. Delayed steps between
 * questions carry a tag, so that a fresh setup or a lost connection can cancel them.
 */
#include "Classes/view/minigame/answer/AnswerPanel.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

#include "Classes/app/Sound.h"
#include "Classes/app/util/CommonUtil.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/minigame/ActivityAnswerInfo.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/rules/QuizRules.h"
#include "Classes/model/vo/shop/GachaResultVO.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/reward/PrizeList.h"
#include "Classes/view/common/widget/Armature.h"
#include "activity.pb.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr int kAnswers = 4;
constexpr float kBubbleDelay = 0.4f;
constexpr float kBubbleDuration = 2.0f;
/// How long the milestone's pack stays on screen, and how long until the next question once it is drawn.
constexpr float kPrizeShown = 2.0f;
constexpr float kPrizeWait = 4.0f;
constexpr int kPrizeIconSize = 86;
constexpr int kResultIconSize = 32;
/// Score bands of the result page's verdicts.
constexpr uint32_t kFairScore = 60;
constexpr uint32_t kFullScore = 100;
/// The steps that wait for the bubbles or a pack before the next question.
constexpr int kPendingStep = 7;

/// A step that waits `seconds`; a new question or a lost connection stops it.
engine::Action* pendingStep(float seconds, std::function<void()> step) {
  engine::Action* action = act::sequence(act::delay(seconds), act::call(std::move(step)));
  // Stopping by this tag cancels the waiting step without touching the panel's other actions.
  action->setTag(kPendingStep);
  return action;
}

// Turns each reward into type, object and count. Null gives an empty list, so the result page can
// be drawn without rewards.
PrizeList::Triples triplesOf(const GachaResultVO* rewards) {
  PrizeList::Triples triples;
  if (!rewards) return triples;
  for (const auto& reward : rewards->rewardList) {
    triples.push_back({static_cast<int>(reward->getType()), static_cast<int>(reward->getObject()),
                       static_cast<int>(reward->getCount())});
  }
  return triples;
}

}  // namespace

bool AnswerPanel::init() {
  setContentSize(engine::director().getWinSize());
  if (!initFramed(Lang::get("view", "title", "label", "answer"), "answer/answer.xml")) return false;
  getUIReader()->getRootWidget()->setVisible(false);  // until the first question or the result page
  fitBesideSage();
  // Handlers are in place before onEnter() sends the first request.
  listen();
  return true;
}

void AnswerPanel::fitBesideSage() {
  const lumo::Widget* sage = findOptional("img_yinba");
  if (!sage) return;
  constexpr float kGap = 16;
  constexpr float kRightMargin = 24;  // as the layout has it
  // The sage's right edge in its parent's coordinates, whatever its anchor: at x 100, 200 wide and
  // anchored at 0.5, it is 100 + 200 - 100 = 200.
  const float sageEdge = sage->getPositionX() + sage->getWidth() - sage->getRealAnchor().x * sage->getWidth();
  for (const char* id : {"answer_panel", "result_panel"}) {
    lumo::Widget* page = findOptional(id);
    // Skipping a page without width also keeps the division below from dividing by zero.
    if (!page || page->getWidth() <= 0) continue;
    // A window narrower than the design's widest shape leaves less room than the page's own width beside the sage:
    // the page shrinks about its middle, and moves so that its right edge keeps the layout's margin.
    const float room = page->getParentSize().width - kRightMargin - sageEdge - kGap;
    // With a parent 1000 wide and the sage's edge at 300, the room is 1000 - 24 - 300 - 16 = 660,
    // so a page 800 wide gets a scale of 0.825. Its unscaled box is then set at a right margin of
    // 24 - 800 * 0.175 / 2 = -46. Shrinking about the middle draws the edge in by 70, which leaves
    // the 24 wanted. With room enough the scale stays 1 and the margin is plainly 24.
    const float scale = std::min(1.f, room / page->getWidth());
    page->setScale(scale);
    page->setRight(kRightMargin - page->getWidth() * (1 - scale) / 2);
  }
}

void AnswerPanel::onWindowResized(Size before) {
  BasePanel::onWindowResized(before);
  fitBesideSage();
}

void AnswerPanel::listen() {
  using namespace msg::activity;
  onReply(eMessageActivity_AnswerActivityStart_C, [this](CommData&) { requests::getQuizQuestions(activityId_); });
  onRefusal(eMessageActivity_AnswerActivityStart_C, [this](CommData& refusal) {
    if (refusal.isConnectionLost()) return;  // the start goes again when the connection is back
    toastIfRefused(&refusal);
    // A quiz that may not start has nothing to show, so the panel closes after the toast.
    hide();
  });
  onReply(eMessageActivity_AnswerActivityList_C, [this](CommData&) { onListed(); });
  onReply<MessageAnswerActivityResponse>(eMessageActivity_AnswerActivity_S,
                                         [this](const auto& judged) { answerResult(judged); });
  onRefusal(eMessageActivity_AnswerActivity_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    // A refused answer leaves the question standing, so the player gets another try at it.
    reopenAnswer();
  });
  onReply<GachaResultVO>(eMessageActivity_AnswerGetReward_S,
                         [this](const GachaResultVO& rewards) { answerResult2(&rewards); });
  onRefusal(eMessageActivity_AnswerGetReward_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    prizeGoto();  // go on as if the pack had been shown
  });
  // The reward list is requested once all questions are answered, so updateInfo() goes on from
  // here to the result page with the rewards in hand.
  onReply<GachaResultVO>(eMessageActivity_AnswerRewardList_S,
                         [this](const GachaResultVO& rewards) { updateInfo(&rewards); });
}

void AnswerPanel::onEnter() {
  BasePanel::onEnter();
  // The id has to be fetched first, as the start request and those after it send activityId_.
  getActivityId();
  requestStart();
}

void AnswerPanel::onFocus() {
  Sound::getInstance()->playMusic(CfgMgr::getInstance()->getSoundOptionBg("question"), true, 1.0f);
}

void AnswerPanel::requestStart() { requests::startQuiz(activityId_); }

uint32_t AnswerPanel::getActivityId() {
  activityId_ = CommonUtil::getActivityId(static_cast<uint16_t>(ActivitySort::Quiz));
  return activityId_;
}

bool AnswerPanel::getPrize() { return requests::takeQuizReward(activityId_); }

void AnswerPanel::handlerBack(engine::Node* /*node*/) { hide(); }

void AnswerPanel::commit(lumo::Widget* node, lumo::TouchType type) {
  if (type == lumo::TouchType::Click) handlerBack(node);
}

void AnswerPanel::changeAnswer(lumo::Widget* node, lumo::TouchType type) {
  constexpr size_t kDigitAt = 7;  // after "button_"
  if (type != lumo::TouchType::Click || !node || node->getId().size() <= kDigitAt) return;
  // The button's id carries its place, counted from 1: "button_3" gives 3 and selects position 2.
  // Text that is not a number gives 0, which the range check drops.
  const int digit = std::atoi(node->getId().c_str() + kDigitAt);
  if (digit >= 1 && digit <= kAnswers) selectedAnswer(digit - 1);
}

void AnswerPanel::commitComplete(lumo::Widget* /*node*/, lumo::TouchType type) {
  // An answer is always chosen while a question stands; the clock sends the chosen one when it runs out.
  if (type != lumo::TouchType::Click || selected_ < 0 || committed_) return;
  // The clock is stopped before sending, so that its last step cannot come to commit as well.
  stopCountDown();
  commitAnswer(selected_);
}

void AnswerPanel::onConnectStatusChange(bool connected) {
  // A reconnection goes through the whole chain again from the start request, and the counts then
  // pick the question to show.
  if (connected) return requestStart();
  // While offline nothing may advance by itself: neither a waiting step nor the clock, which would
  // otherwise send an answer when it ran out.
  unscheduleAll();
  stopAllActionsByTag(kPendingStep);
  stopCountDown();
}

bool AnswerPanel::allAnswered() const {
  // Each judged question is expected in one of the two counts. An empty question list also passes
  // as finished, since 0 >= 0, so no caller goes on to index into it.
  return quiz().getRightCount() + quiz().getWrongCount() >= quiz().getQuestions().size();
}

void AnswerPanel::onListed() {
  // The result page needs the rewards, so a finished quiz asks for them first and the page waits
  // for that reply.
  if (allAnswered()) {
    requests::getQuizRewardList(activityId_);
    return;
  }
  updateInfo();
}

void AnswerPanel::nextStep() {
  if (allAnswered()) {
    requests::getQuizRewardList(activityId_);
    return;
  }
  updateInfo();
}

void AnswerPanel::updateInfo(const GachaResultVO* rewards) {
  // Whatever the last question left waiting goes: after a reconnection the question is set up afresh.
  stopAllActionsByTag(kPendingStep);
  stopCountDown();
  // The sum of the counts is the index of the next question: 3 right and 2 wrong give index 5,
  // shown to the player as number 6.
  questionIndex_ = static_cast<int>(quiz().getRightCount() + quiz().getWrongCount());
  // This return must come before the lookup below, as a finished quiz has an index past the end of
  // the questions.
  if (allAnswered()) return showResult(rewards);
  // A question that the tables do not know cannot be asked; the panel waits as it is, and reopening asks again.
  if (!randomQuestion(quiz().getQuestions()[static_cast<size_t>(questionIndex_)])) return;
  getUIReader()->getRootWidget()->setVisible(true);
  showQuestion();
}

// Loads the given question and shuffles only the order of its answers. An unknown id returns
// before any member changes, so the previous question's data stays whole.
bool AnswerPanel::randomQuestion(uint32_t questionId) {
  const auto* row = cfgRow<QuestionCfg>(static_cast<int>(questionId));
  if (!row) return false;
  questionId_ = questionId;
  question_ = row->getDesc();
  timeLimit_ = row->getLimittime();
  // Each text is paired with its number in the table, because after the shuffle its position on
  // screen no longer tells which answer it is.
  answers_ = {{1, row->getAnswer1()}, {2, row->getAnswer2()}, {3, row->getAnswer3()}, {4, row->getAnswer4()}};
  // Being static, the engine carries on from one question to the next. A new default-seeded one
  // for each call would repeat the same shuffle.
  static std::default_random_engine shuffler;
  std::shuffle(answers_.begin(), answers_.end(), shuffler);
  return true;
}

// Finds a piece inside a button's up state by prefix and place: "answer" at position 2 is
// "answer_3" within "button_3". The result is null when either the button or the piece is absent,
// and callers check for that.
lumo::Widget* AnswerPanel::answerPart(const char* prefix, int position) const {
  const int digit = position + 1;
  auto* button = find<lumo::Button>(formatText("button_%d", digit));
  lumo::Widget* part =
      button ? lumo::WidgetHelper::findWidgetByID(button->getUpState(), formatText("%s_%d", prefix, digit)) : nullptr;
  return part;
}

void AnswerPanel::showSelection(int position, bool shown) const {
  for (const char* prefix : {"bg", "selected"}) {
    if (lumo::Widget* part = answerPart(prefix, position)) part->setVisible(shown);
  }
}

void AnswerPanel::showQuestion() {
  const size_t count = quiz().getQuestions().size();
  setText("title_text", formatText(Lang::get("view", "answer", "label", "title"), questionIndex_ + 1) + question_ +
                            formatText(" (%d/%d)", questionIndex_ + 1, count));
  onTouch({"button_1", "button_2", "button_3", "button_4"},
          [this](lumo::Widget* node, lumo::TouchType type) { changeAnswer(node, type); });
  for (int position = 0; position < kAnswers; ++position) {
    if (auto* label = dynamic_cast<lumo::Label*>(answerPart("answer", position))) {
      label->setString(static_cast<size_t>(position) < answers_.size() ? answers_[position].second : std::string());
    }
    // Clears the mark that the previous question's choice left on its button.
    showSelection(position, false);
  }
  committed_ = false;
  // Both resets must precede selectedAnswer(0). That method returns early while committed_ is set
  // or when the position is already selected, and it enables the commit button only when coming
  // from -1.
  selected_ = -1;
  setUsable("btn_commit", false);
  // The first answer shown starts chosen, so the button may send it at once; the last verdict leaves with its question.
  selectedAnswer(0);
  if (auto* flourish = find<Armature>("answer_right")) {
    flourish->stop();
    flourish->setVisible(false);
  }
  onTouch({"btn_commit"}, [this](lumo::Widget* node, lumo::TouchType type) { commitComplete(node, type); });
  startCountDown();
}

void AnswerPanel::selectedAnswer(int position) {
  // After a commit the choice is frozen, so the marked answer stays the one that was sent.
  if (position == selected_ || committed_) return;
  if (selected_ < 0) {
    setUsable("btn_commit", true);
  } else {
    showSelection(selected_, false);
  }
  showSelection(position, true);
  selected_ = position;
}

// Translates a position on screen into the table's answer number. The selection wins and the
// argument serves only when there is none. With the answers shuffled to 3, 1, 4, 2, a selection of
// position 2 gives 4. A position out of range gives 0.
uint32_t AnswerPanel::getUserAnswer(int position) const {
  const int chosen = selected_ >= 0 ? selected_ : position;
  if (chosen < 0 || static_cast<size_t>(chosen) >= answers_.size()) return 0;
  return answers_[static_cast<size_t>(chosen)].first;
}

void AnswerPanel::commitAnswer(int position) {
  if (committed_) return;  // the clock and the button may both come to it
  // The flag is set before the request goes out, so that a failed send can clear it again through
  // reopenAnswer().
  committed_ = true;
  setUsable("btn_commit", false);
  if (!requests::answerQuestion(activityId_, questionId_, getUserAnswer(position))) reopenAnswer();
}

void AnswerPanel::reopenAnswer() {
  committed_ = false;
  // The earlier choice is kept, so the button is usable again at once if there was one.
  setUsable("btn_commit", selected_ >= 0);
  startCountDown();  // the question is asked afresh, with its whole time
}

// Shows the seconds left and commits when they are used up: a limit of 3 shows 3, 2 and 1 for a
// second each, then 0. The actions run on the clock's label, so stopping them all leaves the
// panel's own waiting steps alone.
void AnswerPanel::startCountDown() {
  auto* clock = find("time_text");
  if (!clock) return;
  remaining_ = timeLimit_;
  auto tick = act::sequence(act::call([this] {
                              setText("time_text", remaining_);
                              --remaining_;
                            }),
                            act::delay(1.0f));
  // A clock still running from before would count remaining_ down alongside the new one and commit
  // early.
  clock->stopAllActions();
  clock->runAction(act::sequence(act::repeat(tick, std::max(timeLimit_, 0)), act::call([this] {
                                   setText("time_text", "0");
                                   // The 0 is only a fallback position, since getUserAnswer()
                                   // prefers the selected answer.
                                   commitAnswer(0);
                                 })));
}

void AnswerPanel::stopCountDown() {
  if (auto* clock = find("time_text")) clock->stopAllActions();
  setText("time_text", "0");
}

// Shows the verdict and a bubble for each gain, then takes one of two ways on: a milestone's pack,
// or a timed wait for the next question.
void AnswerPanel::answerResult(const msg::activity::MessageAnswerActivityResponse& judged) {
  const bool right = judged.index() == 1;
  if (auto* flourish = find<Armature>("answer_right")) {
    flourish->setVisible(true);
    flourish->play(right ? "answerRight" : "answerWrong", -1, -1);
  }
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound(right ? "correctanswer" : "wronganswer"),
                                   1.0f, 0.0f);
  size_t bubbles = 0;
  for (const auto& gain : judged.reward()) {
    BubbleView::bubble(BubbleInfo::Type::Property, static_cast<uint32_t>(gain.prop()), static_cast<int>(gain.value()),
                       kBubbleDelay, kBubbleDuration, {});
    ++bubbles;
  }

  const uint32_t rightCount = quiz().getRightCount();
  // A wrong answer leaves the right count where it was, perhaps still on a milestone, so the flag
  // is checked to avoid asking for the same pack twice. No step is scheduled on this branch,
  // because the pack's reply or refusal carries the quiz on.
  if (rules::quizMilestonePack(rightCount) != 0 && !rules::quizMilestoneDrawn(quiz().getGotFlag(), rightCount)) {
    getPrize();
    return;
  }
  // The wait grows with the number of bubbles: two gains give 2 * 0.4 + 2.0 = 2.8 seconds, and
  // none still gives 2.
  runAction(pendingStep(static_cast<float>(bubbles) * kBubbleDelay + kBubbleDuration, [this] { nextStep(); }));
}

// Shows the milestone's pack over the panel and moves on. The pack's removal and the wait for the
// next question are timed separately from the same moment: the pack goes after 2 seconds and the
// question comes after 4.
void AnswerPanel::answerResult2(const GachaResultVO* rewards) {
  Layout prize("answer/answer_prize.xml");
  if (lumo::Widget* root = prize.getRoot()) {
    root->ignoreAnchorPointForPosition(false);
    root->setPosition(windowPoint(0.5f, 0.5f));
    addChild(root);
    prize.setText("label_tips", formatText(Lang::get("view", "answer", "tips", "prize_title"), quiz().getRightCount()));
    if (auto* icons = prize.find<lumo::BaseBox>("icon_icon")) {
      icons->removeAllWidget();
      const PrizeList::Triples triples = triplesOf(rewards);
      if (PrizeList* list = PrizeList::create(kPrizeIconSize, true, true, PrizeList::Direction::Horizontal, &triples)) {
        list->ignoreAnchorPointForPosition(true);
        icons->addWidget(list);
      }
    }
    root->runAction(act::sequence(act::delay(kPrizeShown), act::removeSelf()));
  }
  // This stands outside the layout check, so the quiz goes on even when the pack could not be
  // drawn.
  prizeGoto();
}

void AnswerPanel::prizeGoto() {
  // After the last question there is nothing to wait for, so the reward list is requested at once.
  if (allAnswered()) {
    requests::getQuizRewardList(activityId_);
    return;
  }
  runAction(pendingStep(kPrizeWait, [this] { updateInfo(); }));
}

void AnswerPanel::showResult(const GachaResultVO* rewards) {
  stopCountDown();
  // A quiz that was already finished when the panel opened comes here without showing a question,
  // with the root still hidden since init().
  getUIReader()->getRootWidget()->setVisible(true);
  setShown("answer_panel", false);
  setShown("img_yinba", false);
  setShown("result_panel", true);
  setShown("img_yinba_result", true);
  const uint32_t right = quiz().getRightCount();
  const uint32_t score = right * rules::kQuizPointsPerRight;
  setText("right_num", right);
  setText("score", score);
  // Exactly one verdict is shown for a score: 59 falls in the first band, 60 to 99 in the second,
  // and 100 or more in the third.
  setShown("desc_lt_60", score < kFairScore);
  setShown("desc_lt_100", score >= kFairScore && score < kFullScore);
  setShown("desc_eq_100", score >= kFullScore);
  if (auto* column = find<lumo::BaseBox>("vbox_prize")) {
    // The page may be drawn again after a reconnection, so the old icons are removed before the
    // new list goes in.
    column->removeAllWidget();
    const PrizeList::Triples triples = triplesOf(rewards);
    if (PrizeList* list = PrizeList::create(kResultIconSize, false, true, PrizeList::Direction::Vertical, &triples)) {
      list->ignoreAnchorPointForPosition(true);
      column->addWidget(list);
    }
  }
}

}  // namespace velmora
