/*
 * Draws the card of one difficulty from the stage row that the activity's config lists at the
 * card's index. There are two ways in: create and updateCell take the activity selected in the
 * model, while fill is told which one to use, and both end in fill. Pictures follow the stage's
 * difficulty number, and the lock, its reason and the tint follow the model's check of the stage.
 */
#include "Classes/view/story/activity/ActivityStoryDifficultyCell.h"

#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/widget/icon/IconStyle.h"

namespace velmora {

ActivityStoryDifficultyCell* ActivityStoryDifficultyCell::create(lumo::GridView*, unsigned index) {
  auto* cell = engine::make<ActivityStoryDifficultyCell>();
  if (cell) cell->updateCell(index);
  return cell;
}

const std::vector<int>& ActivityStoryDifficultyCell::stageIds() { return stageIds(activities().getActivityID()); }

const std::vector<int>& ActivityStoryDifficultyCell::stageIds(int activityId) {
  // The function returns a reference, so the empty list for an unknown activity has to outlive the
  // call.
  static const std::vector<int> kNone;
  const ActivityInfo::ActivityData* activity = activities().getActivityData(activityId);
  return activity ? activity->cfg->getZone() : kNone;
}

void ActivityStoryDifficultyCell::updateCell(unsigned index) { fill(activities().getActivityID(), index); }

void ActivityStoryDifficultyCell::fill(int activityId, unsigned index) {
  const auto* stage = cfgRow<AreaZoneCfg>(rules::elementOr(stageIds(activityId), index));
  // A stage without a config row leaves the card untouched.
  if (!stage) return;
  const int difficulty = stage->getDifficulty();
  // The difficulty is part of the file names: 2 gives difficulty_bg_2.png here, and likewise for
  // the circle and the text below.
  setImage("img_bg", formatText("activity_story/difficulty_bg_%d.png", difficulty));
  setImage("entry", IconStyle::resPicture(stage->getPicture()));
  setImage("quality_circle", formatText("activity_story/difficulty_circle_%d.png", difficulty));
  setImage("quality_text", formatText("activity_story/text_difficulty_%d.png", difficulty));

  const bool open = activities().isOpenedWithSectionID(stage->getZone_id());
  setShown("status_lock", !open);
  if (!open) setText("tips", activities().getCommonTips());
  // Both parts are tinted in either state, so a card drawn as locked turns white again once its
  // stage is open.
  for (const char* id : {"status_normal", "quality_text"}) {
    if (lumo::Widget* part = find(id)) part->setColor(open ? Color::kWhite : lumo::Widget::kDarkTint);
  }
}

}  // namespace velmora
