#pragma once

#include <string>

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/common/screen/TabHost.h"

namespace velmora {

/// The quests: a tab of achievements, and one of the day's quests with the activity points and their four prize
/// boxes. It reads the quest model afresh at every redraw, and asks for the lists when the model lacks them.
class TaskPanel : public BasePanel {
 public:
  enum Tab : int { kAchievements = 0, kDaily = 1 };

  static TaskPanel* create() { return engine::make<TaskPanel>(); }
  bool init() override;

  void onEnter() override;
  void onFocus() override;

  /// Tab red tips.
  void updteTips();
  /// Redraws the selected tab.
  void changMenu();
  /// A prize box was touched; stages run from 1 to 4.
  void openPrize(lumo::Widget* box, lumo::TouchType type, int stage);
  /// A row has led the player elsewhere.
  void handlerBack(engine::Node* button);
  /// Floats up the rewards of a quest handed in.
  static void showGetPrize(const std::string& reward);
  static void callTips(float seconds, const std::string& text);

  int getTab() const { return tabs_.selected(); }

 protected:
  /// The frame's back button: the panel hides, and the tasks' guide points on from the town.
  void handlerBack() override;

 private:
  void listen();
  size_t numberOfCell() const;
  /// The quest that a row shows: the tab's list, and on the daily tab the quests handed in after the others.
  uint32_t questAt(unsigned index) const;
  void fillCell(class TaskItem& cell, unsigned index);
  void drawActivity();
  void showDrawnPrizes(uint32_t stage);

  Layout body_;
  GridBinder grid_;
  TabHost tabs_;
  /// The two lists, asked for again when a cut takes their answer.
};

}  // namespace velmora
