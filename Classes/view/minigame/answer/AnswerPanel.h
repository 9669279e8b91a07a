#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/comm/SocketObserver.h"
#include "Classes/view/common/BasePanel.h"

namespace msg::activity {
class MessageAnswerActivityResponse;
}

namespace velmora {

class GachaResultVO;

/// The day's quiz: one question at a time with four answers in a fresh order and a countdown, a right or wrong
/// flourish with the answer's rewards, a pack at each milestone of right answers, and a result page at the end.
///
/// The server keeps the state (the questions, the counts, the packs drawn), so the panel always resumes at the
/// first question not yet answered; it keeps only what the question on screen needs.
class AnswerPanel : public BasePanel, public SocketObserver {
 public:
  static AnswerPanel* create() { return engine::make<AnswerPanel>(); }
  bool init() override;

  void onEnter() override;
  void onFocus() override;
  /// A lost connection stops the clock and whatever the panel has scheduled; its return runs the start again.
  void onConnectStatusChange(bool connected) override;
  void onWindowResized(Size before) override;

  /// The touch of an answer's button ("button_1" to "button_4"): a click chooses that answer.
  void changeAnswer(lumo::Widget* node, lumo::TouchType type);
  /// The touch of "btn_commit": a click sends the chosen answer.
  void commitComplete(lumo::Widget* node, lumo::TouchType type);
  /// Closes the panel, as its back button does.
  virtual void handlerBack(engine::Node* node);
  /// A click closes the panel.
  void commit(lumo::Widget* node, lumo::TouchType type);
  /// Asks for the pack of the milestone reached.
  bool getPrize();
  /// The open quiz, which the panel then asks about.
  uint32_t getActivityId();
  /// The answer number at the chosen position, or at `position` when none is chosen; 0 outside the list.
  uint32_t getUserAnswer(int position) const;
  /// A pack is shown by the reply to the draw, so a tip of its own shows nothing.
  void showGetPrize(const std::string& /*text*/) {}
  /// Whether the quiz is open and whether it has begun, as far as the panel knows of itself: it leaves both to the
  /// server's reply to the start.
  std::pair<bool, bool> getOpenInfo() const { return {false, false}; }

 private:
  using BasePanel::handlerBack;
  /// An answer as shown: its number (1 to 4, the column it came from) and its text.
  using Answer = std::pair<uint32_t, std::string>;

  void requestStart();
  /// The question and result pages stand to the right of the sage and shrink where the window leaves them less room.
  void fitBesideSage();
  void onListed();
  /// The next question, or the result page once every question is answered.
  void updateInfo(const GachaResultVO* rewards = nullptr);
  /// False when the tables lack the question.
  bool randomQuestion(uint32_t questionId);
  void showQuestion();
  void showResult(const GachaResultVO* rewards);
  void selectedAnswer(int position);
  void commitAnswer(int position);
  /// The answer did not reach the server: the chosen one may be sent again, and the clock starts again.
  void reopenAnswer();
  void startCountDown();
  void stopCountDown();
  void listen();
  void answerResult(const msg::activity::MessageAnswerActivityResponse& judged);
  void answerResult2(const GachaResultVO* rewards);
  void prizeGoto();
  /// Asks for the winnings once every question is answered, else sets up the next one.
  void nextStep();
  bool allAnswered() const;

  /// The widget of that answer's button, by its prefix ("answer", "bg", "selected") and position 0 to 3.
  lumo::Widget* answerPart(const char* prefix, int position) const;
  void showSelection(int position, bool shown) const;

  bool committed_ = false;
  int selected_ = -1;
  int questionIndex_ = -1;
  uint32_t activityId_ = 0;
  int remaining_ = 0;
  uint32_t questionId_ = 0;
  std::string question_;
  int timeLimit_ = 0;
  std::vector<Answer> answers_;
};

}  // namespace velmora
