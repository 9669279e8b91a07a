#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/role/RoleRelationVO.h"
#include "Classes/model/vo/role/RoleStatusVO.h"
#include "engine/base/Containers.h"

namespace msg::role {
class MessageQueryRoleStatusResponse;
}  // namespace msg::role

namespace msg::social {
class MessageConfirmInvitationResponse;
class MessageDrawStrengthResponse;
class MessageGetInvitationResponse;
class MessageGetRecommendListResponse;
class MessageGetRelationResponse;
class MessageGiftStrengthResponse;
class MessageNewFriendNotify;
class MessageRecvGiftStrengthNotify;
class MessageRecvInvitationNotify;
class MessageRemoveFriendNotify;
class MessageSendFriendInvitation;
}  // namespace msg::social

namespace velmora {

/// Friends, invitations, recommended players and strength gifts. The "all at once" actions of the friends screen
/// run here, as chains of one request per reply.
class FriendsInfo : public FeatureModel<FriendsInfo> {
 public:
  enum class TabMenuType { Friends = 0, Gifts, Invitations };
  enum class ConfirmType { Accept = 0, Refuse };
  enum class AddType { Recommended = 0, Search };

  bool init();

  void sync(const msg::social::MessageGetRelationResponse& reply);
  void sync(const msg::social::MessageGetInvitationResponse& reply);
  void sync(const msg::social::MessageGetRecommendListResponse& reply);
  void sync(const msg::social::MessageSendFriendInvitation& echo);
  void sync(const msg::social::MessageConfirmInvitationResponse& reply);
  void sync(const msg::social::MessageRemoveFriendNotify& notice);
  void sync(const msg::social::MessageGiftStrengthResponse& reply);
  void sync(const msg::social::MessageDrawStrengthResponse& reply);
  void sync(const msg::social::MessageNewFriendNotify& notice);
  void sync(const msg::social::MessageRecvInvitationNotify& notice);
  void sync(const msg::social::MessageRecvGiftStrengthNotify& notice);
  void sync(const msg::role::MessageQueryRoleStatusResponse& reply);
  void onCrossDay();

  /// The friends who have given the player strength today.
  engine::Vector<RoleRelationVO> getGiftList() const;
  bool isFriendship(uint64_t roleId) const { return findFriend(roleId) != nullptr; }
  bool hasNewGift() const;
  bool isRedTips() const { return !redTips_.empty(); }
  bool isRedTips(TabMenuType tab) const { return redTips_.contains(tab); }
  /// Also puts the tab's red tip out.
  void setTabMenuType(TabMenuType tab);

  bool isNeedPullRecommendList() const;
  /// Never: the server pushes invitations.
  bool isNeedPullInvitationList() const { return false; }
  bool isNeedPullFriendsList(int minutes) const;
  /// True when the list held will do; otherwise asks for it.
  bool pullFriendsList(int minutes);
  /// Notes an invitation being sent.
  void pushSendRole(uint64_t roleId);
  /// Drops the oldest such note; once sent, its player is no longer recommended.
  void popSendRole(bool sent);

  /// Start a chain, or go on with a running one. False when nothing was sent, with the reason in the common tips.
  bool autoConfirm(bool start, ConfirmType type);
  bool autoGift(bool start);
  bool autoGet(bool start);
  void stopAuto() { autoRunning_ = false; }

  static int getFriendsLimit();
  /// What is left for today.
  int getLastGiftCount() const;
  int getLastGetCount() const;
  int getLastFriendsCount() const;
  int getInvitationCount() const { return static_cast<int>(invitationList_.size()); }

  const std::string& getFmtStrFriendsLimit();
  const std::string& getFmtStrGiftLimit();
  const std::string& getFmtStrGetLimit();
  const std::string& getFmtStrGiftSuccess();
  const std::string& getFmtStrGetSuccess();

  const engine::Vector<RoleRelationVO>& getFriendsList() const { return friendsList_; }
  engine::Vector<RoleRelationVO>& getFriendsList() { return friendsList_; }
  const engine::Vector<RoleStatusVO>& getInvitationList() const { return invitationList_; }
  const engine::Vector<RoleStatusVO>& getRecommendList() const { return recommendList_; }
  const engine::Vector<RoleStatusVO>& getSearchList() const { return searchList_; }
  /// Gifts sent today.
  uint32_t getGiftCount() const { return giftCount_; }
  /// Gifts drawn today.
  uint32_t getGetCount() const { return getCount_; }
  TabMenuType getTabMenuType() const { return tabMenuType_; }
  AddType getAddType() const { return addType_; }
  void setAddType(AddType addType) { addType_ = addType; }
  bool getForcePull() const { return forcePull_; }
  void setForcePull(bool forcePull) { forcePull_ = forcePull; }
  ConfirmType getConfirmType() const { return confirmType_; }
  void setConfirmType(ConfirmType confirmType) { confirmType_ = confirmType; }
  const std::string& getCommonTips() const { return commonTips_; }
  /// The invitations have arrived.
  bool getInited() const { return inited_; }
  void setInited(bool inited) { inited_ = inited; }

 private:
  RoleRelationVO* findFriend(uint64_t roleId) const { return findIn(friendsList_, roleId, &RoleRelationVO::getRoleID); }
  bool setGiftStatus(uint64_t roleId, uint32_t status);
  void setRedTip(TabMenuType tab, bool lit);
  void alertTab(TabMenuType tab);
  bool endChain(const char* textKey);

  std::deque<uint64_t> pendingSends_;
  std::set<TabMenuType> redTips_;
  uint64_t recommendPullTime_ = 0;
  uint64_t friendsPullTime_ = 0;
  bool autoRunning_ = false;
  engine::Vector<RoleRelationVO> friendsList_;
  engine::Vector<RoleStatusVO> invitationList_;
  engine::Vector<RoleStatusVO> recommendList_;
  engine::Vector<RoleStatusVO> searchList_;
  uint32_t giftCount_ = 0;
  uint32_t getCount_ = 0;
  TabMenuType tabMenuType_ = TabMenuType::Friends;
  AddType addType_ = AddType::Recommended;
  bool forcePull_ = false;
  ConfirmType confirmType_ = ConfirmType::Accept;
  std::string commonTips_;
  bool inited_ = false;
};

inline FriendsInfo& friends() { return *DataMgr::getInstance()->getFriendsInfo(); }

}  // namespace velmora
