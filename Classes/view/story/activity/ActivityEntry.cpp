#include "Classes/view/story/activity/ActivityEntry.h"

#include "Classes/app/Lang.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora {

std::string activityScreenTitle() { return Lang::get("view", "title", "label", "activity"); }

bool admitToDungeon(ActivityInfo::Check check, int activityId) {
  if (check == ActivityInfo::Check::Allowed) return true;
  if (check == ActivityInfo::Check::CanBuy) {
    AlertView::Alert(activities().getCommonTips(), -1, true,
                     [activityId](int) { requests::buyActivityTimes(activityId); });
  } else {
    ToastView::Toast(activities().getCommonTips());
  }
  return false;
}

}  // namespace velmora
