/*
 * Shows another member in two stages: first what the team model knows of him, then his full
 * summary when the server has sent it. onEnter decides whether the stored summary will do or must
 * be asked for, and updateUI fills the popup from it. Only after that does whisper work, since
 * filled_ is set there.
 */
#include "Classes/view/modes/teamwar/TeamwarPlayerInfoPanel.h"

#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/comm/requests/Social.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/vo/role/RoleBaseVO.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/icon/FormationRow.h"
#include "Classes/view/social/ChatPanel.h"
#include "lumo/widget/HBox.h"

namespace velmora {

// The role id is stored before the popup enters, where onEnter looks the player up by it; the
// buttons read it when clicked.
bool TeamwarPlayerInfoPanel::init(uint64_t roleId) {
  if (!initPopup("teamwar/teamPlayerInfo.xml")) return false;
  roleId_ = roleId;
  onClick("btn_add", [this] { requests::inviteFriend(roleId_); });
  onClick("btn_chat", [this] { whisper(); });
  onReply(eMessageRole_GetRoleInfo_C, [this](CommData&) { updateUI(); });
  // A refused invitation says why: already asked, a full list, or himself.
  onReply(eMessageSocial_SendInvitation_CS,
          [](CommData&) { ToastView::Toast(Lang::get("view", "friends", "tips", "send_succ")); });
  // A refused summary changes nothing, so what showMember put up stays.
  onRefusal(eMessageRole_GetRoleInfo_C, [](CommData&) {});
  return true;
}

void TeamwarPlayerInfoPanel::onEnter() {
  ViewPanel::onEnter();
  if (otherRoles().isNeedPullData(roleId_)) {
    // What the team knows of the member shows until his summary comes; a player the server made up has none.
    showMember();
    requests::getRoleInfo(roleId_);
  } else {
    updateUI();
  }
}

// Fills the popup from the team's own data, with the one hero the member brings. Someone who is
// not in the team leaves it as it was.
void TeamwarPlayerInfoPanel::showMember() {
  const TeamwarInfo::MemberData* member = teamwar().getMemberData(roleId_);
  if (!member) return;
  if (auto* head = find<AvatarIconRole>("avatar_icon")) {
    head->setTouchEnabled(false);
    head->setHeroCID(static_cast<int>(member->heroId));
  }
  setText("text_role_level", member->level);
  setText("text_role_name", member->name);
  setText("text_power", member->battlePoint);
  auto* heroes = find<lumo::HBox>("box_hero_list");
  if (!heroes) return;
  heroes->removeAllWidget();
  heroes->addWidget(stillHeroIcon(member->heroId, member->quality, member->level, member->star));
}

void TeamwarPlayerInfoPanel::updateUI() {
  const RoleBaseVO* summary = otherRoles().getRoleBaseVO(roleId_);
  if (!summary) return;
  // Set only once a summary is really there; a reply that leaves none for this player does not
  // open the way to whisper.
  filled_ = true;
  if (auto* head = find<AvatarIconRole>("avatar_icon")) {
    head->setTouchEnabled(false);
    head->setHeroCID(static_cast<int>(summary->getLeader()));
    head->setVIP(static_cast<int>(summary->getVipLevel()));
  }
  setText("text_role_level", summary->getLevel());
  setText("text_role_name", summary->getRoleName());
  setText("text_power", summary->getBattlePoint());
  // A summary that comes again fills the popup anew.
  if (auto* heroes = find<lumo::HBox>("box_hero_list")) fillFormationRow(*heroes, *summary);
}

// Does nothing until updateUI has filled the popup.
void TeamwarPlayerInfoPanel::whisper() {
  // The whisper needs the member's name, which comes with his summary.
  const RoleBaseVO* summary = filled_ ? otherRoles().getRoleBaseVO(roleId_) : nullptr;
  if (!summary) return;
  // The partner is set before the chat opens on its whisper tab, so that he is already known when
  // the panel is built.
  otherRoles().setWhisperPlayer({roleId_, summary->getRoleName()});
  ViewMgr::getInstance()->open<ChatPanel>(ChatPanel::kWhisperTab);
  onHideComplete();
}

}  // namespace velmora
