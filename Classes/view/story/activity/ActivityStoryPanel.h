#pragma once

#include <optional>
#include <vector>

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// The hub of the daily activities: a strip of cards, each of which opens its activity's screen. It shows once the
/// server has listed the activities, and asks again when the connection comes back before that.
class ActivityStoryPanel : public BasePanel {
 public:
  /// Goes straight on to that activity, if one is given. By type, null or the activity's id.
  static ActivityStoryPanel* create(std::optional<int> goTo = {}) { return engine::make<ActivityStoryPanel>(goTo); }

  using BasePanel::init;
  bool init(std::optional<int> goTo);

  void onEnter() override;
  void onFocus() override;
  void onCrossDay() override;

 protected:
  void onShowAnimate() override;

 private:
  void listCards();
  void freshCards();
  void updateActivity();
  void onCellClicked(unsigned index);
  static void reopen(int activityId);

  GridBinder grid_;
  std::vector<int> activityIds_;
  std::optional<int> returnTo_;
  bool hasList_ = false;  // hidden until then
  bool crossedDay_ = false;
};

}  // namespace velmora
