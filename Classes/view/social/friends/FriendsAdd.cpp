/*
 * Runs the add-friend popup, whose grid shows either the recommended players or the search result.
 * The mode lives in the friends model, and both the panel and its cells go through shownList, so
 * they agree on the list in use. Entering the panel or pressing search sends a request where one
 * is needed, and the reply handlers set up in init draw the outcome. Invitations asked for from a
 * row are queued in the model until they are answered.
 */
#include "Classes/view/social/friends/FriendsAdd.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/comm/requests/Social.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/social/RoleMenu.h"
#include "Classes/view/social/friends/FriendsCell.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/TextField.h"
#include "role.pb.h"
#include "social.pb.h"

namespace velmora {
namespace {

using Mode = FriendsInfo::AddType;

std::string addTip(const char* key) { return Lang::get("view", "friends", "tips", key); }

const engine::Vector<RoleStatusVO>& shownList() {
  const FriendsInfo& model = friends();
  return model.getAddType() == Mode::Search ? model.getSearchList() : model.getRecommendList();
}

// Looks in the list of the current mode at the time of the touch; null if the player is no longer
// there.
const RoleStatusVO* shownRole(uint64_t roleId) {
  for (const RoleStatusVO* role : shownList()) {
    if (role->getRoleID() == roleId) return role;
  }
  return nullptr;
}

}  // namespace

bool FriendsAddCell::init() {
  if (!initWithLxml("friends/friendsAddCell.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  return true;
}

void FriendsAddCell::updateCell(unsigned index) {
  // The grid keeps the count it was last given, so the live list may be shorter by now; such a row
  // is left as it was.
  if (index >= shownList().size()) return;
  const RoleStatusVO& role = *shownList().at(index);
  setText("text_role_name", role.getRoleName());
  setText("text_role_level", role.getLevel());
  setShown("text_online", role.getIsOnline());
  setShown("hbox_offline", !role.getIsOnline());
  setText("text_offline_time", TimeUtilGetTimeCount(role.getTimestamp()));
  if (auto* avatar = find<AvatarIconRole>("avatar_icon")) {
    avatar->setHeroCID(static_cast<int>(role.getLeaderID()));
    avatar->setVIP(static_cast<int>(role.getVipLevel()));
  }
  // Handlers keep the id and not the role, since the list may be replaced between drawing and
  // touch.
  const uint64_t roleId = role.getRoleID();
  onClick("avatar_icon", [roleId] {
    const RoleStatusVO* found = shownRole(roleId);
    if (!found) return;
    RoleMenu::Show(selectRole(*found), false);
  });

  const bool isFriend = friends().isFriendship(roleId);
  // One's own role, found by its name, cannot be befriended.
  setShown("box_friend_1", !isFriend && roleId != player().getRoleID());
  setShown("box_friend_2", isFriend);
  // The friendship is the one known when the row was drawn; the handler does not ask the model
  // again.
  onClick("btn_add", [roleId, isFriend] {
    if (isFriend) return;
    // Queued before the request goes out, because a refusal takes the head of that queue as the
    // player it concerns.
    friends().pushSendRole(roleId);
    requests::inviteFriend(roleId);
  });
}

bool FriendsAdd::init() {
  if (!initPopup("friends/friendsAdd.xml")) return false;
  // The mode outlives the popup in the model, so a search from an earlier opening has to be undone
  // here.
  friends().setAddType(Mode::Recommended);
  auto* grid = find<lumo::GridView>("grid_view");
  if (!grid || !find("label_input")) return false;
  grid->setScrollDirection(lumo::ScrollDirection::Vertical);
  grid->setSorptionMode(true);
  grid_ = GridBinder(grid);
  onClick("btn_search", [this] { search(); });

  onReply(eMessageRole_QueryRoleStatus_C, [this](CommData&) { showList(false); });
  onReply(eMessageSocial_GetRecommendList_C, [this](CommData&) { showList(false); });
  onReply(eMessageSocial_SendInvitation_CS, [this](CommData&) {
    ToastView::Toast(addTip("send_succ"));
    showList(true);
  });
  onRefusal(eMessageSocial_SendInvitation_CS, [this](CommData& data) {
    toastIfRefused(&data);
    // Whatever the refusal, the player asked for leaves the head of the waiting list; one asked already leaves the
    // list of offers too.
    const bool asked = data.getErrorCode() == msg::social::eErrorcodeSocial_AlreadyApply;
    friends().popSendRole(asked);
    if (asked) showList(true);
  });
  return true;
}

// Draws the list of the current mode, or hides the grid when it is empty. An empty search result
// brings no note, since the text about suggestions belongs to the recommended mode alone.
void FriendsAdd::showList(bool keepPosition) {
  const size_t count = shownList().size();
  setShown("grid_view", count > 0);
  // Once every suggested player has been asked, the well says so rather than standing empty.
  const bool noneLeft = count == 0 && friends().getAddType() == Mode::Recommended;
  setText("text_no_suggestion", addTip("recommend_none"));
  setShown("text_no_suggestion", noneLeft);
  if (count == 0) return;
  grid_.cells<FriendsAddCell>([count] { return count; },
                              [](FriendsAddCell& cell, unsigned index) { cell.updateCell(index); });
  // After an invitation the player stays at the same place in the list; a newly received list is
  // loaded afresh.
  if (keepPosition) {
    grid_.fresh();
  } else {
    grid_.load();
  }
}

void FriendsAdd::search() {
  FriendsInfo& model = friends();
  // The first search hides the recommended players at once, even if the name turns out empty, and
  // the popup stays in search mode from then on.
  if (model.getAddType() != Mode::Search) {
    model.setAddType(Mode::Search);
    setShown("grid_view", false);
    setShown("text_no_suggestion", false);
    setText("text_type_tips", Lang::get("view", "friends", "label", "search"));
  }
  std::string name = find<lumo::TextField>("label_input")->getString();
  // Takes out the blanks, so a name made of nothing else counts as empty and no request is sent.
  lumo::StringUtil::eraseWhiteSpaces(&name);
  if (name.empty()) {
    ToastView::Toast(addTip("search_none"));
    return;
  }
  // By name only: the server looks the text up as it stands, as a value.
  requests::findRoleNamed(name);
}

// Asks for recommendations only if the model wants them; otherwise the list it holds is drawn
// straight away.
void FriendsAdd::onEnter() {
  ViewPanel::onEnter();
  if (friends().isNeedPullRecommendList()) {
    requests::getRecommendList();
  } else {
    showList(false);
  }
}

}  // namespace velmora
