/*
 * Holds the friends, invitations, recommendations and search result, and runs the one-tap chains
 * that answer invitations or send and collect strength gifts. A chain method raises an event for
 * one role. The reply comes back through sync, which updates the list and counters and calls the
 * method again with start set to false, until a limit is reached or no role is left. Red tips mark
 * the tabs with news. commonTips_ is one buffer shared by the chain messages and the formatted
 * texts.
 */
#include "Classes/model/dataInfo/social/FriendsInfo.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Classes/base/Events.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/ModelEvents.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/VipRules.h"
#include "lumo/util/TimeUtil.h"
#include "role.pb.h"
#include "social.pb.h"

namespace velmora {
namespace {

constexpr uint64_t kRecommendFreshSeconds = 30;
constexpr char kGiftLimitOption[] = "friendsendphysicaltime";
constexpr char kDrawLimitOption[] = "friendreceivephysicaltime";
constexpr char kGiftSizeOption[] = "sendphysicalnum";

std::string friendsTip(const char* key) { return Lang::get("view", "friends", "tips", key); }

/// Those who are online first, then those seen last.
template <class Role>
void sortByPresence(engine::Vector<Role>& roles) {
  // Pairs compare by online state first and by timestamp second, both descending, so an online
  // role with timestamp 100 comes before an offline one with 500. Ties keep the server's order.
  std::ranges::stable_sort(roles, std::greater(),
                           [](const Role* role) { return std::pair(role->getIsOnline(), role->getTimestamp()); });
}

int leftOf(int limit, size_t used) { return static_cast<int>(rules::remaining(used, limit)); }

}  // namespace

bool FriendsInfo::init() {
  recommendPullTime_ = friendsPullTime_ = 0;
  giftCount_ = getCount_ = 0;
  addType_ = AddType::Recommended;
  inited_ = autoRunning_ = forcePull_ = false;
  redTips_.clear();
  return true;
}

void FriendsInfo::sync(const msg::social::MessageGetRelationResponse& reply) {
  forcePull_ = false;
  friendsPullTime_ = lumo::TimeUtil::getTimestamp();
  // These counts replace the local ones, which grow by one with each gift reply until the next
  // list arrives.
  giftCount_ = reply.gifttimes();
  getCount_ = reply.drawtimes();
  friendsList_ = parseAll<RoleRelationVO>(reply.social());
  sortByPresence(friendsList_);
  // Sets the tip either way, so it also goes out when no gift is waiting.
  setRedTip(TabMenuType::Gifts, hasNewGift());
}

void FriendsInfo::sync(const msg::social::MessageGetInvitationResponse& reply) {
  inited_ = true;
  invitationList_ = parseAll<RoleStatusVO>(reply.invitations());
  sortByPresence(invitationList_);
  setRedTip(TabMenuType::Invitations, !invitationList_.empty());
}

void FriendsInfo::sync(const msg::social::MessageGetRecommendListResponse& reply) {
  // The waiting ids belong to the list that is being replaced.
  pendingSends_.clear();
  recommendPullTime_ = lumo::TimeUtil::getTimestamp();
  recommendList_ = parseAll<RoleStatusVO>(reply.recommends());
  // Compares with the friends known at this moment, so a friend list that arrives later does not
  // filter these entries.
  std::erase_if(recommendList_, [this](const RoleStatusVO* role) { return isFriendship(role->getRoleID()); });
  sortByPresence(recommendList_);
}

// The reply is not read for a role, so it is taken to answer the oldest waiting id.
void FriendsInfo::sync(const msg::social::MessageSendFriendInvitation&) { popSendRole(true); }

void FriendsInfo::sync(const msg::social::MessageConfirmInvitationResponse& reply) {
  // Removing the answered role is what moves the chain on, since autoConfirm asks for the front of
  // the list.
  if (!eraseFrom(invitationList_, reply.roleid(), &RoleStatusVO::getRoleID)) stopAuto();
  autoConfirm(false, confirmType_);
}

void FriendsInfo::sync(const msg::social::MessageRemoveFriendNotify& notice) {
  eraseFrom(friendsList_, notice.roleid(), &RoleRelationVO::getRoleID);
}

void FriendsInfo::sync(const msg::social::MessageGiftStrengthResponse& reply) {
  // The new state and the count must be stored before the chain goes on, because autoGift checks
  // the limit and looks for the first friend without a sent gift.
  if (!setGiftStatus(reply.roleid(), reply.state())) return stopAuto();
  ++giftCount_;
  autoGift(false);
}

void FriendsInfo::sync(const msg::social::MessageDrawStrengthResponse& reply) {
  // Works like the gift reply: state and count first, then the next friend whose gift is waiting.
  if (!setGiftStatus(reply.roleid(), reply.state())) return stopAuto();
  ++getCount_;
  autoGet(false);
}

void FriendsInfo::sync(const msg::social::MessageNewFriendNotify& notice) {
  const uint64_t roleId = notice.newfriend().role().roleid();
  // A role already in the list is not added twice. A new one goes to the end and is sorted in with
  // the next full list.
  if (!isFriendship(roleId)) appendNew(friendsList_).parse(notice.newfriend());
  eraseFrom(invitationList_, roleId, &RoleStatusVO::getRoleID);
  alertTab(TabMenuType::Friends);
}

void FriendsInfo::sync(const msg::social::MessageRecvInvitationNotify& notice) {
  // A repeated invitation adds no second entry, but still alerts the tab.
  if (!findIn(invitationList_, notice.invitation().roleid(), &RoleStatusVO::getRoleID))
    appendNew(invitationList_).parse(notice.invitation());
  alertTab(TabMenuType::Invitations);
}

void FriendsInfo::sync(const msg::social::MessageRecvGiftStrengthNotify& notice) {
  if (setGiftStatus(notice.roleid(), notice.state())) alertTab(TabMenuType::Gifts);
}

void FriendsInfo::sync(const msg::role::MessageQueryRoleStatusResponse& reply) {
  searchList_.clear();
  appendNew(searchList_).parse(reply.rolestatus());
}

void FriendsInfo::onCrossDay() {
  for (RoleRelationVO* role : friendsList_) role->setGiftStatus(0);
}

// Returns false for a role that is not a friend, which the callers use to end a chain or skip an
// alert.
bool FriendsInfo::setGiftStatus(uint64_t roleId, uint32_t status) {
  RoleRelationVO* role = findFriend(roleId);
  if (role) role->setGiftStatus(status);
  return role != nullptr;
}

engine::Vector<RoleRelationVO> FriendsInfo::getGiftList() const {
  // Works on a copy of the list, so the erasing leaves friendsList_ complete. The mask looks at
  // one bit and ignores the rest of the status.
  auto givers = friendsList_;
  std::erase_if(
      givers, [](const RoleRelationVO* role) { return (role->getGiftStatus() & RoleRelationVO::kGiftReceived) == 0; });
  return givers;
}

bool FriendsInfo::hasNewGift() const { return std::ranges::any_of(friendsList_, &RoleRelationVO::isGiftWaiting); }

void FriendsInfo::setTabMenuType(TabMenuType tab) {
  tabMenuType_ = tab;
  setRedTip(tab, false);
}

void FriendsInfo::setRedTip(TabMenuType tab, bool lit) {
  if (lit) {
    redTips_.insert(tab);
  } else {
    redTips_.erase(tab);
  }
}

void FriendsInfo::alertTab(TabMenuType tab) {
  // The open tab is not lit, as the player is already looking at it.
  if (tab != tabMenuType_) setRedTip(tab, true);
}

bool FriendsInfo::isNeedPullRecommendList() const {
  // A list pulled at 1000 is still fresh at 1030 and stale at 1031. An empty one is asked for each
  // time.
  return recommendList_.empty() || lumo::TimeUtil::getTimestamp() > recommendPullTime_ + kRecommendFreshSeconds;
}

bool FriendsInfo::isNeedPullFriendsList(int minutes) const {
  return forcePull_ || friendsList_.empty() ||
         lumo::TimeUtil::getTimestamp() > friendsPullTime_ + int64_t{minutes} * kSecondsPerMinute;
}

// True means that the present list can be used at once. False means that a pull was requested and
// the list will come through sync.
bool FriendsInfo::pullFriendsList(int minutes) {
  if (!isNeedPullFriendsList(minutes)) return true;
  events::raise(events::FriendListWanted{});
  return false;
}

void FriendsInfo::pushSendRole(uint64_t roleId) {
  // Keeps an id from waiting twice, so that one reply is matched to one request.
  if (!rules::contains(pendingSends_, roleId)) pendingSends_.push_back(roleId);
}

// With 7 and 9 waiting, the first call handles 7. If the sending failed, the id leaves the queue
// but the role stays recommended.
void FriendsInfo::popSendRole(bool sent) {
  if (pendingSends_.empty()) return;
  if (sent) eraseFrom(recommendList_, pendingSends_.front(), &RoleStatusVO::getRoleID);
  pendingSends_.pop_front();
}

// Returns false so that a chain method can stop, set its tip and report the end in one statement.
bool FriendsInfo::endChain(const char* textKey) {
  stopAuto();
  commonTips_ = friendsTip(textKey);
  return false;
}

// A start stores the type and switches the chain on. A call with start false goes on with the
// stored type if the chain is running, and otherwise does nothing.
bool FriendsInfo::autoConfirm(bool start, ConfirmType type) {
  if (start) confirmType_ = type;
  autoRunning_ |= start;
  if (!autoRunning_) return false;

  const bool accept = confirmType_ == ConfirmType::Accept;
  // The friend limit matters just for accepting, so invitations can still be declined with a full
  // list.
  if (accept && getLastFriendsCount() == 0) return endChain("friends_limit");
  if (invitationList_.empty()) return endChain("invitation_null");
  events::raise(events::InvitationAnswerDue{invitationList_.front()->getRoleID(), accept});
  return true;
}

bool FriendsInfo::autoGift(bool start) {
  autoRunning_ |= start;
  if (!autoRunning_) return false;

  // The limit is checked before the search, so its tip wins when there is also no friend left to
  // give to.
  if (getLastGiftCount() == 0) return endChain("gift_limit");
  const RoleRelationVO* next = findIn(friendsList_, false, &RoleRelationVO::isGiftSent);
  if (!next) return endChain("gift_none");
  events::raise(events::StrengthGiftDue{next->getRoleID()});
  return true;
}

// Follows the same steps as autoGift, but with the draw limit and the friends whose gift is
// waiting.
bool FriendsInfo::autoGet(bool start) {
  autoRunning_ |= start;
  if (!autoRunning_) return false;

  if (getLastGetCount() == 0) return endChain("get_limit");
  const RoleRelationVO* next = findIn(friendsList_, true, &RoleRelationVO::isGiftWaiting);
  if (!next) return endChain("get_none");
  events::raise(events::StrengthDrawDue{next->getRoleID()});
  return true;
}

int FriendsInfo::getFriendsLimit() { return rules::vipValue(player().getVipLv(), &VipCfg::getFriendnumber); }

int FriendsInfo::getLastGiftCount() const { return leftOf(rules::optionInt(kGiftLimitOption), giftCount_); }

int FriendsInfo::getLastGetCount() const { return leftOf(rules::optionInt(kDrawLimitOption), getCount_); }

int FriendsInfo::getLastFriendsCount() const { return leftOf(getFriendsLimit(), friendsList_.size()); }

// This and the texts below return a reference to commonTips_, which the next of these calls or the
// end of a chain overwrites. Copy the text if it has to last.
const std::string& FriendsInfo::getFmtStrFriendsLimit() {
  return commonTips_ = formatText("%d/%d", friendsList_.size(), getFriendsLimit());
}

const std::string& FriendsInfo::getFmtStrGiftLimit() {
  // Shows the used count against the limit, not what is left: 3 gifts with a limit of 10 give
  // "3/10".
  return commonTips_ = formatText("%d/%s", giftCount_, rules::optionText(kGiftLimitOption));
}

const std::string& FriendsInfo::getFmtStrGetLimit() {
  return commonTips_ = formatText("%d/%s", getCount_, rules::optionText(kDrawLimitOption));
}

const std::string& FriendsInfo::getFmtStrGiftSuccess() {
  return commonTips_ = formatText(friendsTip("gift_succ"), rules::optionInt(kGiftSizeOption));
}

const std::string& FriendsInfo::getFmtStrGetSuccess() {
  return commonTips_ = formatText(friendsTip("get_succ"), rules::optionInt(kGiftSizeOption));
}

}  // namespace velmora
