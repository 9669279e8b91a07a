/*
 * Registers the two friends panels with the view manager under a panel type and a name, through
 * the function handed to VELMORA_VIEWS.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/social/friends/FriendsAdd.h"
#include "Classes/view/social/friends/FriendsPanel.h"

namespace velmora {

void registerFriendsViews(ViewMgr& views) {
  views.add<FriendsPanel>(PanelType::Friends, "Friends");
  views.add<FriendsAdd>(PanelType::FriendsAdd, "FriendsAdd");
}

VELMORA_VIEWS(registerFriendsViews);

}  // namespace velmora
