/*
 * Holds the steps that the activity screens share: their title, the way from a feature's card to
 * its screen, and the gate before a dungeon. The gate makes no check itself; it takes the model's
 * result and turns a refusal into an offer or a toast, so a caller goes on only when it returns
 * true.
 */
#include "Classes/view/story/activity/ActivityEntry.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora {
namespace {

/// The screen of a feature's card: a scene, a panel, or none.
struct FeatureScreen {
  SceneType scene = SceneType::None;
  PanelType panel = PanelType::None;
};

FeatureScreen screenOf(ViewFunc feature) {
  switch (feature) {
    case ViewFunc::Arena: return {.scene = SceneType::Arena};
    case ViewFunc::Tower: return {.panel = PanelType::Tower};
    case ViewFunc::Rich: return {.panel = PanelType::Rich};
    case ViewFunc::Escort: return {.panel = PanelType::Escort};
    case ViewFunc::Teamwar: return {.panel = PanelType::Teamwar};
    // Both fields stay None here, and openFeatureCard then opens nothing.
    default: return {};
  }
}

}  // namespace

void openFeatureCard(ViewFunc feature) {
  const FeatureScreen screen = screenOf(feature);
  if (screen.scene != SceneType::None) ViewMgr::getInstance()->showScene(screen.scene);
  if (screen.panel != PanelType::None) ViewMgr::getInstance()->showPanel(screen.panel);
}

std::string activityScreenTitle() { return Lang::get("view", "title", "label", "activity"); }

bool admitToDungeon(ActivityInfo::Check check, int activityId) {
  if (check == ActivityInfo::Check::Allowed) return true;
  if (check == ActivityInfo::Check::CanBuy) {
    // The alert's callback only sends the purchase request. This call still returns false, so
    // buying an entry does not itself lead into the dungeon.
    AlertView::Alert(activities().getCommonTips(), -1, true,
                     [activityId](int) { requests::buyActivityTimes(activityId); });
  } else {
    ToastView::Toast(activities().getCommonTips());
  }
  return false;
}

}  // namespace velmora
