#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/PrizeRes.h"

namespace msg::team {
class Member;
class MessageChooseHeroResponse;
class MessageCreateTeamResponse;
class MessageFastJoinTeamResponse;
class MessageGetTeamInfoResponse;
class MessageGotRewardResponse;
class MessageJoinTeamResponse;
class MessageLeaveTeamResponse;
class MessageNotifyBattleTime;
class MessageNotifyBattleTimes;
class MessageNotifyMemberInfo;
class MessageSetFormationResponse;
}  // namespace msg::team

namespace velmora {

/// The player's team for team battles.
class TeamwarInfo : public FeatureModel<TeamwarInfo> {
 public:
  static constexpr int kTeamSize = 5;

  struct MemberData {
    uint64_t roleId = 0;
    std::string name;
    uint32_t heroId = 0;
    uint32_t star = 0;
    uint32_t level = 0;
    uint32_t quality = 0;
    uint32_t battlePoint = 0;
    uint32_t progress = 0;  ///< team battles fought
  };

  bool init();

  void sync(const msg::team::MessageGetTeamInfoResponse& reply);
  void sync(const msg::team::MessageCreateTeamResponse& reply);
  void sync(const msg::team::MessageJoinTeamResponse& reply);
  void sync(const msg::team::MessageFastJoinTeamResponse& reply);
  void sync(const msg::team::MessageLeaveTeamResponse& reply);
  /// What these two change arrives as a member notice.
  void sync(const msg::team::MessageSetFormationResponse&) {}
  void sync(const msg::team::MessageChooseHeroResponse&) {}
  void sync(const msg::team::MessageNotifyMemberInfo& notice);
  void sync(const msg::team::MessageGotRewardResponse& reply);
  void sync(const msg::team::MessageNotifyBattleTimes& notice);
  void sync(const msg::team::MessageNotifyBattleTime& notice);
  static MemberData parseMember(const msg::team::Member& member);

  const MemberData* getMemberData(uint64_t roleId) const;
  const MemberData* getMyMemberData() const;
  bool isInTeam() const { return teamId_ != 0; }
  bool isCaptain() const;
  bool isMyself(int memberIndex) const;
  /// A player who is no member counts as having fought.
  bool isFought() const;
  uint32_t getTotalPower() const;
  /// The server time at which the cool-down ends.
  uint64_t getCollingTime() const;
  /// The members who have fought all their battles.
  int getCompleteNum() const;
  bool isComplete() const { return getCompleteNum() >= kTeamSize; }
  /// The reward entries for exactly the number of members done, or null.
  const std::vector<std::vector<int>>* getExtraReward() const;

  uint64_t getLeader() const { return leader_; }
  const std::vector<uint32_t>& getTargetList() const { return targetList_; }
  const std::vector<MemberData>& getMemberList() const { return memberList_; }
  /// The role id of each place.
  const std::vector<uint64_t>& getFormationList() const { return formationList_; }
  /// The seats that the server has taken from the seat editor.
  void setFormationList(std::vector<uint64_t> seats) { formationList_ = std::move(seats); }
  const std::vector<PrizeRes>& getPrizeList() const { return prizeList_; }
  uint32_t getTarget() const { return target_; }
  uint64_t getTeamID() const { return teamId_; }
  uint64_t getBattleTime() const { return battleTime_; }

 private:
  void join(uint64_t teamId, uint32_t target);
  template <class Message>
  void takeMembers(const Message& message);

  uint64_t leader_ = 0;
  std::vector<uint32_t> targetList_;
  std::vector<MemberData> memberList_;
  std::vector<uint64_t> formationList_;
  std::vector<PrizeRes> prizeList_;
  uint32_t target_ = 0;
  uint64_t teamId_ = 0;
  uint64_t battleTime_ = 0;
};

inline TeamwarInfo& teamwar() { return *DataMgr::getInstance()->getTeamwarInfo(); }

}  // namespace velmora
