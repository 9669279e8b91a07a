#pragma once

#include <vector>

#include "Classes/view/story/activity/ActivityCard.h"

namespace velmora {

/// The card of one difficulty of the activity that the model has selected; locked until the player has its level.
class ActivityStoryDifficultyCell : public ActivityCard {
 public:
  static ActivityStoryDifficultyCell* create(lumo::GridView* grid, unsigned index);
  /// The selected activity's levels, one for each card.
  static const std::vector<int>& stageIds();
  /// An activity's levels.
  static const std::vector<int>& stageIds(int activityId);

  bool init() override { return initWithLxml("activity/activityStoryDifficultyCell.xml"); }
  void updateCell(unsigned index);
  /// The card of that activity's level.
  void fill(int activityId, unsigned index);
};

}  // namespace velmora
