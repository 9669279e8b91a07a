/*
 * Registers the sign-in panel with the view manager under PanelType::SignIn and its name.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/view/signin/SignInPanel.h"

namespace velmora {

void registerSignInViews(ViewMgr& views) { views.add<SignInPanel>(PanelType::SignIn, "SignIn"); }

VELMORA_VIEWS(registerSignInViews);

}  // namespace velmora
