/*
 * Lists friends who can be picked as escort guard or revenge helper, and passes the pick to the
 * opener's callback instead of sending a request itself. entries_ holds the filtered friends and
 * feeds the grid, so it has to be replaced before the grid is redrawn. pickedId_ links a pick to
 * the server's later answer: success closes the list, while a refusal for a friend who has helped
 * or reached his limit is written to the escort model and the rows are filtered again.
 */
#include "Classes/view/modes/escort/FriendList.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/vo/role/RoleRelationVO.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "battle.pb.h"
#include "escort.pb.h"

namespace velmora {
namespace {

using Status = EscortInfo::FriendVO::Status;

/// A friend list older than this is asked for again.
constexpr int kFreshMinutes = 2;
constexpr int kConfirmTag = 1;

std::string tip(const char* key) { return Lang::get("view", "escort", "tips", key); }

// Gives the key of the tip that explains why a friend cannot be picked, or null when he can.
const char* refusalOf(Status status) {
  switch (status) {
    case Status::Helped: return "alreadyUse";
    case Status::Limited: return "hasFull";
    case Status::LevelTooFar: return "lvDistance";
    case Status::Available: break;
  }
  return nullptr;
}

}  // namespace

bool FriendCell::init() {
  if (!initWithLxml("escort/friend_cell.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);  // rows have no press effect
  return true;
}

void FriendCell::load(const EscortInfo::FriendVO& helper, int type) {
  const RoleRelationVO& role = *helper.getInfo();
  setFriendInfo(&helper);
  friendId_ = role.getRoleID();
  setText("friend_level", role.getLevel());
  setText("friend_name", role.getRoleName());
  setText("power", role.getBattlePoint());
  if (auto* avatar = find<AvatarIconRole>("avatar_role")) avatar->setHeroCID(static_cast<int>(role.getLeaderID()));
  // Grey is a hint and does not block the row: a touch still reaches cellTouch(), which tells the
  // reason.
  selected(helper.getStatus() != Status::Available);
  // The mark belongs to the escort list. In a revenge list the guard of the player's own cargo is
  // not marked.
  setShown("has_hire", type == FriendList::kEscortHelper && escort().getHelper() == friendId_);
}

void FriendCell::selected(bool grey) {
  if (lumo::Widget* background = find("bg")) background->setColor(grey ? Color::kGray : Color::kWhite);
}

bool FriendList::init(int type) {
  type_ = type;
  if (!initFramed("equipment/dress_list.xml")) return false;
  setText("title", Lang::get("view", "escort", "label", "friend_title"));
  setText("tips_info", Lang::get("view", "escort", "label", "friend_tips"));
  grid_ = GridBinder(*this, "grid_view");
  // Both functions read the members when the grid calls them, so a type_ set by the opener after
  // init() counts for cells drawn later.
  grid_.cells<FriendCell>([this] { return entries_.size(); },
                          [this](FriendCell& cell, unsigned index) { cell.load(*entries_.at(index), type_); });
  grid_.onClick([this](unsigned index) { cellTouch(index); });
  setText("text_empty", Lang::get("view", "escort", "label", "friend_empty"));
  grid_.emptyNote("text_empty");

  onReply(eMessageSocial_GetRelation_C, [this](CommData&) { load(); });
  onNotice(eMessageEscort_ChooseFriend_S, [this](CommData&) { hide(); });
  onNotice(eMessageBattle_Revenge_S, [this](CommData&) {
    // Without a pick from this list there is nobody to record, and the list stays open.
    if (pickedId_ == 0) return;
    auto helped = escort().getHelpList();
    helped.push_back(pickedId_);
    escort().setHelpList(std::move(helped));
    hide();
  });
  // The opener's requests: their refusals of a friend mark him here, and are shown here.
  onRefusal(eMessageEscort_ChooseFriend_C, [this](CommData& data) {
    // Having helped already and having reached the help limit go to different lists in the model.
    // Other refusals mark nobody; the list stays open in each case.
    if (data.getErrorCode() == msg::escort::eErrorcodeEscort_ChooseHasHelp) markPicked(true);
    if (data.getErrorCode() == msg::escort::eErrorcodeEscort_ChooseHelpTimesLimit) markPicked(false);
    toastIfRefused(&data);
  });
  onRefusal(eMessageBattle_Revenge_C, [this](CommData& data) {
    if (data.getErrorCode() == msg::battle::eErrorcodeBattle_FriendHasHelped) markPicked(true);
    if (data.getErrorCode() == msg::battle::eErrorcodeBattle_HelpTimesLimit) markPicked(false);
    toastIfRefused(&data);
  });
  return true;
}

void FriendList::onEnter() {
  RightClosePanel::onEnter();
  if (friends().pullFriendsList(kFreshMinutes)) load();  // otherwise the reply brings the list
}

void FriendList::load() {
  entries_ = escort().filterFriendList();
  grid_.load();
}

void FriendList::refill() {
  // Unlike load(), this keeps to fresh() for the grid, since the list is already in use when a
  // mark or a new day changes the statuses.
  entries_ = escort().filterFriendList();
  grid_.fresh();
}

// The friends at hand are filtered again for the new day; no new friend list is requested here.
void FriendList::onCrossDay() { refill(); }

void FriendList::markPicked(bool helped) {
  if (pickedId_ == 0) return;
  EscortInfo& model = escort();
  // A copy is extended and handed back through the setter. The refill() that follows reads the
  // model, so it has to come after the setter.
  auto marked = helped ? model.getHelpList() : model.getLimitList();
  marked.push_back(pickedId_);
  if (helped) {
    model.setHelpList(std::move(marked));
  } else {
    model.setLimitList(std::move(marked));
  }
  refill();
}

void FriendList::cellTouch(unsigned index) {
  lastIndex_ = static_cast<int>(index);
  // The index comes from the grid and is checked against the current entries, which may have been
  // replaced since the cells were drawn.
  if (index >= entries_.size()) return;
  const EscortInfo::FriendVO& helper = *entries_.at(index);
  if (const char* refusal = refusalOf(helper.getStatus())) {
    ToastView::Toast(tip(refusal));
    return;
  }
  // The id is copied because the confirmation answers later. By then entries_ may have been
  // refilled, and the reference to the helper could no longer be relied on.
  const uint64_t friendId = helper.getInfo()->getRoleID();
  // A guard costs a price, so the player confirms it first; a revenge helper is passed on at once.
  if (type_ == kEscortHelper) {
    AlertView::Alert(formatText(tip("freshFriend"), rules::escortFriendHelpPrice()), kConfirmTag, true,
                     guarded(this, [this, friendId](int) { selectedCallFunc(friendId); }));
    return;
  }
  selectedCallFunc(friendId);
}

void FriendList::selectedCallFunc(uint64_t friendId) {
  // Set before the callback runs, so that the handlers for the answer know which friend was meant.
  pickedId_ = friendId;
  if (chosen_) chosen_(friendId);
}

}  // namespace velmora
