#pragma once

#include "Classes/view/story/activity/ActivityCard.h"

namespace velmora {

/// The card of one daily activity; dimmed, with the reason, while it is closed.
class ActivityStoryCell : public ActivityCard {
 public:
  bool init() override { return initWithLxml("activity/activityStoryCell.xml"); }
  void updateCell(int activityId);
};

}  // namespace velmora
