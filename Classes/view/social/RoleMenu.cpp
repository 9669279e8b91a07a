#include "Classes/view/social/RoleMenu.h"

#include "Classes/app/Lang.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/app/util/Format.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"

namespace velmora {
namespace {

constexpr float kThreeColumns = 33;
constexpr float kTwoColumns = 40;

/// Asks the server about the player picked, and closes the menu.
void sendAbout(RoleMenu& menu, MsgID request) {
  SocketComm::getInstance()->send(request, true, otherRoles().getSltRoleData().roleId);
  menu.hide();
}

}  // namespace

void RoleMenu::Show(const Value& friendRow) {
  if (RoleMenu* menu = create(friendRow)) menu->show();
}

bool RoleMenu::init(const Value& friendRow) {
  if (!initWithLxml("friends/roleMenu.xml", {.maskOpacity = 0, .closeOutside = true})) return false;

  const RoleInfo::RoleData& picked = otherRoles().getSltRoleData();
  const bool isFriend = friends().isFriendship(picked.roleId);
  const bool showFriendRow = friendRow.asBool();

  if (auto* head = find<AvatarIconRole>("avatar_icon")) {
    head->setTouchEnabled(false);
    head->setHeroCID(static_cast<int>(picked.heroId));
  }
  setText("text_role_level", picked.level);
  setText("text_role_name", picked.roleName);

  setShown("box_2", showFriendRow);
  const float share = showFriendRow ? kThreeColumns : kTwoColumns;
  for (const char* column : {"box_1", "box_2", "box_3"}) {
    if (auto* box = find(column)) box->setPercentWidth(share);
  }
  if (showFriendRow) {
    setShown("btn_add", !isFriend);
    setShown("btn_del", isFriend);
    onClick("btn_add", [this] { sendAbout(*this, eMessageSocial_SendInvitation_CS); });
    onClick("btn_del", [this] { sendAbout(*this, eMessageSocial_RemoveFriend_C); });
  }
  onClick("btn_chat", [] { ToastView::Toast(Lang::get("view", "comm", "tips", "no_func")); });
  onClick("btn_info", [] {
    const std::string roleId =
        formatText("%llu", static_cast<unsigned long long>(otherRoles().getSltRoleData().roleId));
    ViewMgr::getInstance()->showPanel(PanelType::RankFormation, ValueMap{{"type", 2}, {"roleid", roleId}});
  });
  return true;
}

}  // namespace velmora
