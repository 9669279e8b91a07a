#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/view/guard/GuardDetail.h"
#include "Classes/view/guard/GuardPanel.h"

namespace velmora {

void registerGuardViews(ViewMgr& views) {
  views.add<GuardPanel>(PanelType::Guard, "Guard");
  views.add<GuardDetail>(PanelType::GuardDetail, "GuardDetail",
                         [](const Value& activity) { return GuardDetail::create(activity.asInt()); });
  // The tools open the first dungeon of the guard's list that is open today, once the server has sent the activities.
  views.addExample(PanelType::GuardDetail,
                   {[]() -> std::optional<Value> {
                      if (activities().getActivityList().empty()) return std::nullopt;
                      for (const int id : GuardPanel::getAciticity()) {
                        if (activities().doOpenActivity(id, false) == ActivityInfo::Check::Allowed) {
                          return Value(id);
                        }
                      }
                      return Value();
                    },
                    PanelType::Guard});
}

VELMORA_VIEWS(registerGuardViews);

}  // namespace velmora
