/*
 * Opens a small menu on one player and turns its buttons into requests or other panels. The choice
 * of columns is settled once in init, from whether the player is oneself, is a friend already, and
 * was picked where friend buttons are wanted. The handlers run later and read the stored copy of
 * the player.
 */
#include "Classes/view/social/RoleMenu.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Social.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/rank/RankFormation.h"
#include "Classes/view/social/ChatPanel.h"

namespace velmora {
namespace {

// Widths in percent for each column: three take 99 of the row, two take 80.
constexpr float kThreeColumns = 33;
constexpr float kTwoColumns = 40;

}  // namespace

void RoleMenu::Show(const RoleInfo::RoleData& player, bool friendRow) {
  if (RoleMenu* menu = create(player, friendRow)) menu->show();
}

bool RoleMenu::init(const RoleInfo::RoleData& player, bool showFriendRow) {
  if (!initPopup("friends/roleMenu.xml", {.maskOpacity = 0, .closeOutside = true, .effect = Effect::None}))
    return false;

  player_ = player;
  const RoleInfo::RoleData& picked = player_;
  const bool isFriend = friends().isFriendship(picked.roleId);
  // One's own role, found in a list or by its name, offers its details alone: nobody befriends or whispers to himself.
  const bool isSelf = picked.roleId == velmora::player().getRoleID();
  // The caller's wish gives way when the player picked is oneself.
  const bool friendRow = showFriendRow && !isSelf;

  if (auto* head = find<AvatarIconRole>("avatar_icon")) {
    head->setTouchEnabled(false);
    head->setHeroCID(static_cast<int>(picked.heroId));
  }
  setText("text_role_level", picked.level);
  setText("text_role_name", picked.roleName);

  setShown("box_2", friendRow);
  setShown("box_3", !isSelf);
  const float share = friendRow ? kThreeColumns : kTwoColumns;
  for (const char* column : {"box_1", "box_2", "box_3"}) {
    if (auto* box = find(column)) box->setPercentWidth(share);
  }
  if (friendRow) {
    setShown("btn_add", !isFriend);
    setShown("btn_del", isFriend);
    onClick("btn_add", [this] {
      // The menu hides without waiting for the answer, so the panel beneath deals with a refusal.
      requests::inviteFriend(player_.roleId);
      hide();
    });
    onClick("btn_del", [this] {
      requests::removeFriend(player_.roleId);
      hide();
    });
  }
  // Chat whispers to the player, in the chat that is open or in one that opens on the whisper tab.
  onClick("btn_chat", [this] {
    // The target is stored before the tab is chosen, because ChatPanel::setChannel reads its name
    // to fill the whisper plate.
    otherRoles().setWhisperPlayer({player_.roleId, player_.roleName});
    hide();
    if (auto* chat = ViewMgr::getInstance()->getPanel<ChatPanel>(PanelType::Chat)) {
      chat->onTabClicked(ChatPanel::kWhisperTab);
    } else {
      ViewMgr::getInstance()->open<ChatPanel>(ChatPanel::kWhisperTab);
    }
  });
  onClick("btn_info",
          [this] { ViewMgr::getInstance()->open<RankFormation>(RankFormation::From::Friends, player_.roleId); });
  return true;
}

}  // namespace velmora
