/*
 * Fills one row of the friends grid and sends the requests its buttons stand for. updateCell reads
 * the open tab from the friends model, shows the matching variant and passes on the entry at that
 * index; the three variants share fillCommon for name, level, presence and avatar. Handlers hold
 * the player's id and look the role up again when they need more than that.
 */
#include "Classes/view/social/friends/FriendsCell.h"

#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/requests/Social.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/social/RoleMenu.h"

namespace velmora {
namespace {

using Tab = FriendsInfo::TabMenuType;

/// The player of a list by id, as it stands when a button is touched; null once it has left.
template <class Role>
const Role* roleIn(const engine::Vector<Role>& list, uint64_t roleId) {
  for (const Role* role : list) {
    if (role->getRoleID() == roleId) return role;
  }
  return nullptr;
}

}  // namespace

RoleInfo::RoleData selectRole(const RoleStatusVO& role) {
  RoleInfo::RoleData picked{.level = role.getLevel(),
                            .heroId = role.getLeaderID(),
                            .vipLevel = role.getVipLevel(),
                            .roleId = role.getRoleID(),
                            .roleName = role.getRoleName()};
  // The picked role goes to the shared role model as well as to the caller.
  otherRoles().setSltRoleData(picked);
  return picked;
}

bool FriendsCell::init() {
  if (!initWithLxml("friends/friendsCell.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  return true;
}

// An index past the end of the list still switches the variant but leaves the texts and handlers
// of the row as they were.
void FriendsCell::updateCell(unsigned index) {
  FriendsInfo& model = friends();
  const Tab tab = model.getTabMenuType();
  setShown("type_newfriends", tab == Tab::Invitations);
  setShown("type_getstrength", tab == Tab::Gifts);
  setShown("type_friends", tab == Tab::Friends);
  switch (tab) {
    case Tab::Invitations:
      if (index < model.getInvitationList().size()) updateCellNew(*model.getInvitationList().at(index));
      break;
    case Tab::Gifts:
      // The list is fetched once and held, so the size test and the access concern the same one.
      if (const auto gifts = model.getGiftList(); index < gifts.size()) updateCellGift(*gifts.at(index));
      break;
    case Tab::Friends:
      if (index < model.getFriendsList().size()) updateCellFriends(*model.getFriendsList().at(index));
      break;
  }
}

// friendMenu decides two things: which list the player is looked up in on a touch, and whether the
// menu offers its friend buttons. Gift rows pass true as well, since their players are found in
// the friend list.
void FriendsCell::fillCommon(const RoleStatusVO& role, bool friendMenu) {
  setText("text_role_name", role.getRoleName());
  setText("text_role_level", role.getLevel());
  setShown("text_online", role.getIsOnline());
  setShown("hbox_offline", !role.getIsOnline());
  setText("text_offline_time", TimeUtilGetTimeCount(role.getTimestamp()));
  if (auto* avatar = find<AvatarIconRole>("avatar_icon")) avatar->setHeroCID(static_cast<int>(role.getLeaderID()));

  const uint64_t roleId = role.getRoleID();
  onClick("avatar_icon", [roleId, friendMenu] {
    const FriendsInfo& model = friends();
    const RoleStatusVO* found =
        friendMenu ? roleIn(model.getFriendsList(), roleId) : roleIn(model.getInvitationList(), roleId);
    if (!found) return;
    RoleMenu::Show(selectRole(*found), friendMenu);
  });
}

void FriendsCell::updateCellFriends(const RoleRelationVO& role) {
  fillCommon(role, true);
  // The status is a set of bits, so sent and drawn are tested apart: a gift drawn from this friend
  // does not mark one as given.
  const bool given = (role.getGiftStatus() & RoleRelationVO::kGiftSent) != 0;
  setShown("box_gift_1", !given);
  setShown("box_gift_2", given);
  const uint64_t roleId = role.getRoleID();
  onClick("btn_gift", [roleId, given] {
    if (!given) requests::giftStrength(roleId);
  });
}

void FriendsCell::updateCellGift(const RoleRelationVO& role) {
  fillCommon(role, true);
  const bool drawn = (role.getGiftStatus() & RoleRelationVO::kGiftDrawn) != 0;
  setShown("box_get_1", !drawn);
  setShown("box_get_2", drawn);
  const uint64_t roleId = role.getRoleID();
  // Uses the state as drawn, so a gift already taken then sends nothing.
  onClick("btn_get", [roleId, drawn] {
    if (!drawn) requests::drawStrength(roleId);
  });
}

void FriendsCell::updateCellNew(const RoleStatusVO& role) {
  fillCommon(role, false);
  const uint64_t roleId = role.getRoleID();
  onClick("btn_agree", [roleId] {
    // Stored before asking, because the reply handler in FriendsPanel reads it to tell an accepted
    // player from a refused one.
    friends().setConfirmType(FriendsInfo::ConfirmType::Accept);
    requests::answerInvitation(roleId, true);
  });
  onClick("btn_disagree", [roleId] {
    friends().setConfirmType(FriendsInfo::ConfirmType::Refuse);
    requests::answerInvitation(roleId, false);
  });
}

}  // namespace velmora
