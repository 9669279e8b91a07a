/*
 * Shows another player's summary in a popup. open() prepares the layout and the reply handlers,
 * and onEnter() then either draws stored data at once or stays hidden and asks the server. The
 * place it was opened from picks both the request and whether a rank is shown. Replies put the
 * summary into the shared store of other roles, and drawing reads it from there by the player's
 * id.
 */
#include "Classes/view/rank/RankFormation.h"

#include <string>

#include "Classes/comm/requests/Role.h"
#include "Classes/comm/requests/Tower.h"
#include "Classes/model/dataInfo/pvp/RankInfo.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/vo/pvp/TowerVO.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/icon/FormationRow.h"
#include "lumo/widget/HBox.h"

namespace velmora {

bool RankFormation::open(From from, uint64_t roleId) {
  if (!initPopup("rank/playerInfo.xml")) return false;
  type_ = static_cast<int>(from);
  roleId_ = roleId;
  // Without its close button or hero list the popup isn't opened at all.
  if (!find("btn_close") || !find<lumo::HBox>("box_hero_list")) return false;
  // Another screen's summary of someone else may come while this one waits.
  const auto show = [this](CommData&) {
    // The check is by this popup's own id, so a reply about another player leaves it hidden.
    if (!otherRoles().getRoleBaseVO(roleId_)) return;
    setVisible(true);
    updateUI();
  };
  onReply(eMessageRole_GetRoleInfo_C, show);
  onReply(eMessageTower_GetRoleInfo_C, show);
  // Hidden until its summary comes, a refused popup would be a mask that nothing closes.
  const auto refused = [this](CommData& data) {
    toastIfRefused(&data);
    hide();
  };
  onRefusal(eMessageRole_GetRoleInfo_C, refused);
  onRefusal(eMessageTower_GetRoleInfo_C, refused);
  return true;
}

void RankFormation::onEnter() {
  ViewPanel::onEnter();
  setVisible(false);
  // A stored summary that needs no new pull is drawn straight away, and no request is sent.
  if (!otherRoles().isNeedPullData(roleId_)) {
    setVisible(true);
    updateUI();
    return;
  }
  const uint64_t roleId = roleId_;
  switch (static_cast<From>(type_)) {
    case From::Ranking:
    case From::Friends: ask([roleId] { return requests::getRoleInfo(roleId); }); break;
    case From::Tower: {
      const TowerVO* own = tower().getTowerVO();
      // The tower request needs a floor as well as the player; it is the user's own floor, or 0
      // while there is no tower data.
      const uint32_t floor = own ? own->getFloor() : 0u;
      ask([floor, roleId] { return requests::getTowerRoleInfo(floor, roleId); });
      break;
    }
    default: break;
  }
}

void RankFormation::updateUI() {
  // The common part comes first; the branch after it only settles the rank box.
  updateUICommon();
  switch (static_cast<From>(type_)) {
    case From::Ranking: updateUIRank(); break;
    case From::Tower: updateUITower(); break;
    case From::Friends: updateUIFriends(); break;
  }
}

void RankFormation::updateUITower() { setShown("hbox_rank", false); }

void RankFormation::updateUIFriends() { setShown("hbox_rank", false); }

void RankFormation::updateUICommon() {
  const RoleBaseVO* summary = otherRoles().getRoleBaseVO(roleId_);
  if (!summary) return;
  setText("text_role_name", summary->getRoleName());
  setText("text_role_level", summary->getLevel());
  setText("text_power", summary->getBattlePoint());
  if (auto* head = find<AvatarIconRole>("avatar_icon")) {
    head->setTouchEnabled(false);
    head->setHeroCID(static_cast<int>(summary->getLeader()));
    head->setVIP(static_cast<int>(summary->getVipLevel()));
  }
  // A reply that comes while the popup is open fills it anew.
  if (auto* heroes = find<lumo::HBox>("box_hero_list")) fillFormationRow(*heroes, *summary);
}

void RankFormation::updateUIRank() {
  setShown("hbox_rank", true);
  const RankVO* list = rankings().getRankVO();
  // The dash stays when there is no ranking or the player isn't in it. The place is searched in
  // the ranking loaded at that moment, not passed in by the opener.
  std::string rank = "-";
  if (list) {
    for (const RankDetailVO* row : list->getRankList()) {
      if (row->getRoleId() == roleId_) rank = std::to_string(row->getRank());
    }
  }
  setText("text_rank", rank);
}

}  // namespace velmora
