#pragma once

#include <vector>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// Has the server sweep a level a number of times, and reveals the loot round by round and icon by icon. It stays
/// hidden until the reply comes, and holds a level-up back until the reveal is over. A connection lost before the
/// reply closes it: the sweep is not asked for again, as the server may have made it.
class StoryHostingPanel : public ViewPanel {
 public:
  /// Sweeps the level that many times: `views.open<StoryHostingPanel>(levelId, count)`.
  static StoryHostingPanel* create(uint32_t levelId, uint32_t count) {
    return engine::make<StoryHostingPanel>(levelId, count);
  }
  using ViewPanel::init;
  bool init(uint32_t levelId, uint32_t count);

  uint32_t getLevelId() const { return levelId_; }
  uint32_t getCount() const { return times_; }

  void onEnter() override;
  void onExit() override;

 protected:
  void onShowAnimate() override;
  void onShowComplete() override {}
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  /// The server's answer: the sweeps one by one, or the popup closes when there are none.
  void showSweeps();
  /// The steps of the reveal.
  enum class ActionStatus { CreateBox, AddReward, AddBoxHeight, ShowNullTips, Scroll, ShowBagFull, ShowComplete };

  void buildAction();
  void updateReward(float seconds);
  void perform(ActionStatus step);

  void createBox();
  void addReward();
  void addBoxHeight();
  void showNullTips();
  static void showBagFullAlert();
  void showComplete();
  void scrollToBottom();
  /// The id that a widget of the newest round's box goes by.
  std::string roundId(const std::string& id) const { return id + "_" + std::to_string(round_); }

  uint32_t levelId_ = 0;
  uint32_t times_ = 0;
  lumo::ListView* list_ = nullptr;

  std::vector<ActionStatus> steps_;
  size_t nextStep_ = 0;
  float elapsed_ = 0;
  float stepDelay_ = 0;
  int round_ = -1;
  size_t rewardsPlaced_ = 0;  // in that round
  bool closable_ = false;
};

}  // namespace velmora
