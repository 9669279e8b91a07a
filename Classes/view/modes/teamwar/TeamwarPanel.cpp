#include "Classes/view/modes/teamwar/TeamwarPanel.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/comm/requests/Team.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/view/common/popup/RulePanel.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/modes/teamwar/TeamwarMain.h"
#include "Classes/view/modes/teamwar/TeamwarSelect.h"

namespace velmora {
namespace {

/// The row of the rules text that explains the team battle.
constexpr int kRulesText = 6;
/// The page is built a moment after the reply, from the model as it stands then.
constexpr float kPageDelay = 0.05f;

}  // namespace

bool TeamwarPanel::init() {
  if (!initPopup("teamwar/teamFrame.xml", {.effect = Effect::None})) return false;
  // Its title bar runs across the whole window, as a framed screen's does.
  if (lumo::Widget* bar = find("img_title_bar")) extendToShown(*bar, kReachLeft | kReachRight | kCarryOn);
  onClick("btn_back", [this] { hide(); });
  onClick("btn_help", [] { RulePanel::open(kRulesText); });
  onClick("btn_chat", [] { ViewMgr::getInstance()->showPanel(PanelType::Chat); });

  const auto rebuild = [this](CommData&) { showSubpage(); };
  onReply(eMessageTeam_GetTeamInfo_C, [this](CommData&) { showSubpage(); });
  onReply(eMessageTeam_CreatetTeam_C, rebuild);
  onReply(eMessageTeam_FastJoinTeam_C, rebuild);
  onReply(eMessageTeam_LeaveTeam_C, rebuild);
  // The chat sends the join and shows its refusal.
  onNotice(eMessageTeam_JoinTeam_S, rebuild);
  return true;
}

void TeamwarPanel::onEnter() {
  ViewPanel::onEnter();
  askForTeam();
}

void TeamwarPanel::onCrossDay() { askForTeam(); }

void TeamwarPanel::askForTeam() {
  ask([] { return requests::getTeamInfo(); });
}

void TeamwarPanel::showSubpage() {
  removeChildByTag(kPageTag, true);
  scheduleOnce("delay_load", kPageDelay, [this](float) {
    removeChildByTag(kPageTag, true);
    engine::Node* page = teamwar().isInTeam() ? static_cast<engine::Node*>(TeamwarMain::create())
                                              : static_cast<engine::Node*>(TeamwarSelect::create());
    if (!page) return;
    page->setPosition({page->getContentSize().width / 2, page->getContentSize().height / 2});
    addChild(page, 0, kPageTag);
  });
}

}  // namespace velmora
