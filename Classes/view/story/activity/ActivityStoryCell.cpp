/*
 * Fills the card of one activity from its config row, then lays the player's state over it: tint,
 * closing reason and news mark. The parts that depend on that state are set both ways on each
 * update, so a card that opens loses its dimmed look. An id that the model doesn't know leaves the
 * cell as it was.
 */
#include "Classes/view/story/activity/ActivityStoryCell.h"

#include "Classes/base/NotifyMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "Classes/view/story/activity/ActivityEntry.h"

namespace velmora {
namespace {

constexpr Color kClosedTint{80, 80, 80};

/// The cards of whole features have the feature's id.
bool hasNews(int activityId) {
  const NotifyMgr& marks = *NotifyMgr::getInstance();
  switch (static_cast<ViewFunc>(activityId)) {
    case ViewFunc::Arena: return marks.isNewArena();
    case ViewFunc::Tower: return marks.isNewTower();
    case ViewFunc::Rich: return marks.isNewRich();
    case ViewFunc::Escort: return marks.isNewEscort();
    // An id outside the four features above is asked about as an ordinary activity, by the id
    // itself.
    default: return marks.isNewActivity(activityId);
  }
}

}  // namespace

void ActivityStoryCell::updateCell(int activityId) {
  const ActivityInfo::ActivityData* activity = activities().getActivityData(activityId);
  if (!activity) return;
  const ActivityCfg& row = *activity->cfg;
  setImage("activity_bg", IconStyle::resPicture(row.getPicture()));
  setImage("activity_title", IconStyle::resPicture(row.getTitle()));
  setText("text_open_time", row.getOp_description());
  setText("text_can_get", row.getDrop_description());

  const bool open = activities().isOpenedWithActivityID(activityId);
  if (lumo::Widget* face = find("box_icon")) face->setColor(open ? Color::kWhite : kClosedTint);
  setShown("box_tips", !open);
  // The tip is fetched without an id, so it is read straight after this activity's own check,
  // before another card's check is made.
  if (!open) setText("text_tips", activities().getCommonTips());
  setShown("imgNew", hasNews(activityId));
}

}  // namespace velmora
