/*
 * Registers the escort's screens with the view manager, each under a panel type and a name. Most
 * are created without arguments; the two that need one come with a function that reads it from the
 * opening value.
 */
#include "Classes/app/PanelType.h"
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/common/OpeningValue.h"
#include "Classes/view/modes/escort/EscortDetect.h"
#include "Classes/view/modes/escort/EscortFormation.h"
#include "Classes/view/modes/escort/EscortPanel.h"
#include "Classes/view/modes/escort/EscortShow.h"
#include "Classes/view/modes/escort/FriendList.h"
#include "Classes/view/modes/escort/RecordList.h"

namespace velmora {

void registerEscortViews(ViewMgr& views) {
  views.add<EscortPanel>(PanelType::Escort, "Escort");
  views.add<EscortDetect>(PanelType::EscortDetect, "EscortDetect");
  // A missing index becomes -1, which matches no place in the scouted list, so the popup opens
  // with its rob button disabled.
  views.add<EscortFormation>(PanelType::EscortFormation, "EscortFormation", [](const Value& place) {
    return EscortFormation::create(opening::intOf(opening::entry(place, "index"), -1));
  });
  views.add<RecordList>(PanelType::EscortRecordList, "EscortRecordList");
  // By type, the list's kind; without one, a revenge helper's.
  views.add<FriendList>(PanelType::EscortFriendList, "EscortFriendList", [](const Value& type) -> ViewPanel* {
    return FriendList::create(type.isNull() ? FriendList::kRevengeHelper : type.asInt());
  });
  views.add<EscortShow>(PanelType::EscortShow, "EscortShow");
  views.add<RobInfo>(PanelType::RobInfo, "RobInfo");
}

VELMORA_VIEWS(registerEscortViews);

}  // namespace velmora
