/*
 * Lists one activity's difficulties as a strip of cards and leads from a touched card to its
 * level. The activity's id is kept from opening on and passed to the cards, so the strip, the
 * entry count and the choice all speak of the same activity. The count is drawn on opening, after
 * a purchase of entries and when the day changes. A choice passes two checks, the stage's own and
 * the entry gate, before the level panel shows.
 */
#include "Classes/view/story/activity/ActivityStoryDifficulty.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/story/activity/ActivityEntry.h"
#include "Classes/view/story/activity/ActivityStoryDifficultyCell.h"

namespace velmora {
namespace {

constexpr int kGoldDungeonActivity = 301;

}  // namespace

bool ActivityStoryDifficulty::open(int activityId) {
  using Cell = ActivityStoryDifficultyCell;
  // Kept before anything is built, since updateUI below and later onEnter and choose read it.
  activityId_ = activityId;
  const ActivityInfo::ActivityData* activity = activities().getActivityData(activityId);
  if (!activity || !initFramed(activityScreenTitle(), "activity/activityStoryDifficulty.xml")) return false;
  setText("text_sub_title", activity->cfg->getName());
  setText("text_desc", activity->cfg->getDescription());

  GridBinder grid(*this, "difficulty_gridview");
  if (!grid.get()) return false;
  grid.get()->setScrollDirection(lumo::ScrollDirection::Horizontal);
  // The size is asked for through a callback, and the cells get the id explicitly instead of
  // relying on the model's selected activity.
  grid.cells<Cell>([activityId] { return Cell::stageIds(activityId).size(); },
                   [activityId](Cell& cell, unsigned index) { cell.fill(activityId, index); })
      .onClick([this](unsigned index) { choose(index); })
      .arrows("btn_arrow_left", "btn_arrow_right", 4)
      .load();
  updateUI();
  onReply(eMessageActivity_BuyGoldExpTimes_C, [this](CommData&) { updateUI(); });
  return true;
}

void ActivityStoryDifficulty::onEnter() {
  BasePanel::onEnter();
  if (activityId_ == kGoldDungeonActivity) guide::advance(guide::kGoldDungeon, 3);
}

void ActivityStoryDifficulty::updateUI() {
  const ActivityInfo::ActivityData* activity = activities().getActivityData(activityId_);
  const auto* counts = activity ? activity->entryAs<ActivityVOStory>() : nullptr;
  // Without the activity, or with an entry of another kind, the label keeps its text.
  if (!counts) return;
  const int daily = activity->cfg->getNum_into();
  // Bought entries raise what is allowed but not the number after the slash. With 3 daily entries,
  // 1 bought and 2 used, 4 are allowed and the label reads 2/3; with none used it reads 4/3.
  const int64_t allowed = rules::sum(daily, counts->getBuyCount());
  setText("text_times",
          formatText("%d/%d", rules::clampTo<int>(rules::remaining(counts->getEnterCount(), allowed)), daily));
}

void ActivityStoryDifficulty::choose(unsigned index) {
  // The touch itself ends this guide step, even if the stage turns out to be locked.
  guide::complete(guide::kGoldDungeon, 3);
  const int stageId = rules::elementOr(ActivityStoryDifficultyCell::stageIds(activityId_), index);
  if (!activities().isOpenedWithSectionID(stageId)) return;  // the card says why
  if (admitToDungeon(activities().doOpenSection(stageId), activityId_)) {
    ViewMgr::getInstance()->showPanel(PanelType::Level, stageId);
  }
}

}  // namespace velmora
