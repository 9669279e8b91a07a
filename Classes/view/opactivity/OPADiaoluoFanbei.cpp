/*
 * Sets up the page of a double-drop event once, in init: dates and texts come from the event's
 * row, and the button's target from the boost row that the event's first parameter names.
 */
#include "Classes/view/opactivity/OPADiaoluoFanbei.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"

namespace velmora {

bool OPADiaoluoFanbei::init(unsigned activityId) {
  if (!initPage("op_activity/diaoluofanbei.xml", activityId)) return false;
  // The dereference relies on initPage, which returns true only when the event has a row.
  const OperationTimeCfg& event = *activity();
  setText("labelTime", TimeUtilGetCnYMDH(event.getOpen_time()) + "-" + TimeUtilGetCnYMDH(event.getEnd_time()));
  setText("labelDesc", event.getDescription());
  setText("labelTips", event.getPrompt());

  const bool announced = isForecast();
  // Without a boost row the button leads nowhere.
  const OperationDoubleCfg* boost =
      event.getParameter().empty() ? nullptr : cfgRow<OperationDoubleCfg>(event.getParameter().front());
  const int source = boost ? boost->getSource() : 0;
  setUsable("btnGo", !announced);
  setText("btnGo", Lang::get("view", "operation", "diaoluofanbei", announced ? "1" : "2"));
  // Both values are captured as they were at creation, so the handler and the button's look agree
  // for the page's whole life.
  onClick("btnGo", [announced, source] {
    if (!announced) opa::jumpToSource(source);
  });
  return true;
}

}  // namespace velmora
