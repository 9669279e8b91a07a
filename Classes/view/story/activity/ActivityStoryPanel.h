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
  /// The argument is null, or the id of an activity to go straight on to.
  static ActivityStoryPanel* create(const Value& argument) { return engine::make<ActivityStoryPanel>(argument); }

  using BasePanel::init;
  bool init(const Value& argument);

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
