#include "Classes/view/story/activity/ActivityStoryDifficulty.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/app/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/story/activity/ActivityEntry.h"
#include "Classes/view/story/activity/ActivityStoryDifficultyCell.h"

namespace velmora {
namespace {

constexpr int kGoldDungeonActivity = 301;

const ActivityInfo::ActivityData* selectedActivity() {
  return activities().getActivityData(activities().getActivityID());
}

}  // namespace

bool ActivityStoryDifficulty::init() {
  using Cell = ActivityStoryDifficultyCell;
  const ActivityInfo::ActivityData* activity = selectedActivity();
  if (!activity || !initFramed(activityScreenTitle(), "activity/activityStoryDifficulty.xml")) return false;
  setText("text_sub_title", activity->cfg->getName());
  setText("text_desc", activity->cfg->getDescription());

  GridBinder grid(*this, "difficulty_gridview");
  if (!grid.get()) return false;
  grid.get()->setScrollDirection(lumo::ScrollDirection::Horizontal);
  grid.cells<Cell>([] { return Cell::stageIds().size(); }, &Cell::updateCell)
      .onClick(choose)
      .arrows("btn_arrow_left", "btn_arrow_right", 4)
      .load();
  updateUI();
  return true;
}

void ActivityStoryDifficulty::onEnter() {
  BasePanel::onEnter();
  setReceiveSocketData(true);
  if (activities().getActivityID() == kGoldDungeonActivity) guide::advance(guide::kGoldDungeon, 3);
}

void ActivityStoryDifficulty::onExit() {
  setReceiveSocketData(false);
  BasePanel::onExit();
}

void ActivityStoryDifficulty::onSocketData(CommData* data) {
  if (data->getMsgId() == eMessageActivity_BuyGoldExpTimes_S) updateUI();
}

void ActivityStoryDifficulty::updateUI() {
  const ActivityInfo::ActivityData* activity = selectedActivity();
  const auto* counts = activity ? activity->entryAs<ActivityVOStory>() : nullptr;
  if (!counts) return;
  const int daily = activity->cfg->getNum_into();
  setText("text_times", formatText("%d/%d", daily + counts->getBuyCount() - counts->getEnterCount(), daily));
}

void ActivityStoryDifficulty::choose(unsigned index) {
  guide::complete(guide::kGoldDungeon, 3);
  const int stageId = ActivityStoryDifficultyCell::stageIds()[index];
  if (!activities().isOpenedWithSectionID(stageId)) return;  // the card says why
  if (admitToDungeon(activities().doOpenSection(stageId), activities().getActivityID())) {
    ViewMgr::getInstance()->showPanel(PanelType::Level, stageId);
  }
}

}  // namespace velmora
