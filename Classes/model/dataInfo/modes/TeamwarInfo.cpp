/*
 * Holds the player's team as the server describes it and answers questions about membership,
 * progress and rewards. Create and join replies bring the team id and target, while members,
 * leader and formation come with the info reply or a member notice and are replaced as a whole.
 * Battle notices update one member's progress or the battle time. The completion count and the
 * extra reward are worked out from the member list on each call.
 */
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"

#include <algorithm>

#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "team.pb.h"

namespace velmora {

bool TeamwarInfo::init() {
  leader_ = battleTime_ = 0;
  join(0, 0);
  return true;
}

// A team id of 0 means no team, which is how init() uses it.
void TeamwarInfo::join(uint64_t teamId, uint32_t target) {
  teamId_ = teamId;
  target_ = target;
}

template <class Message>
void TeamwarInfo::takeMembers(const Message& message) {
  leader_ = message.leader();
  // Refilling the list invalidates pointers that getMemberData() gave out before.
  memberList_.clear();
  for (const auto& member : message.memberlist()) memberList_.push_back(parseMember(member));
  formationList_.assign(message.formation().begin(), message.formation().end());
}

TeamwarInfo::MemberData TeamwarInfo::parseMember(const msg::team::Member& member) {
  // The values are matched to MemberData by position, so their order must follow its fields. Two
  // swapped numbers of the same type would still compile.
  return {member.roleid(), member.name(),    member.heroid(),      member.star(),
          member.level(),  member.quality(), member.battlepoint(), member.progress()};
}

void TeamwarInfo::sync(const msg::team::MessageGetTeamInfoResponse& reply) {
  join(reply.teamid(), reply.target());
  takeMembers(reply);
  targetList_.assign(reply.targetlist().begin(), reply.targetlist().end());
  battleTime_ = reply.battletime();
}

void TeamwarInfo::sync(const msg::team::MessageCreateTeamResponse& reply) { join(reply.teamid(), reply.target()); }

void TeamwarInfo::sync(const msg::team::MessageJoinTeamResponse& reply) { join(reply.teamid(), reply.target()); }

void TeamwarInfo::sync(const msg::team::MessageFastJoinTeamResponse& reply) { join(reply.teamid(), reply.target()); }

void TeamwarInfo::sync(const msg::team::MessageLeaveTeamResponse& reply) {
  // The leader, members and target keep their last values, so isInTeam() is what tells that the
  // team was left.
  teamId_ = 0;
  targetList_.assign(reply.targetlist().begin(), reply.targetlist().end());
}

void TeamwarInfo::sync(const msg::team::MessageNotifyMemberInfo& notice) { takeMembers(notice); }

void TeamwarInfo::sync(const msg::team::MessageGotRewardResponse& reply) {
  prizeList_ = {InfoUtil::proResource(reply.reward())};
}

void TeamwarInfo::sync(const msg::team::MessageNotifyBattleTimes& notice) {
  // The notice carries the member's new total, not an increase. A role that is not in the list is
  // ignored.
  if (MemberData* member = rules::findBy(memberList_, notice.roleid(), &MemberData::roleId))
    member->progress = notice.times();
}

void TeamwarInfo::sync(const msg::team::MessageNotifyBattleTime& notice) { battleTime_ = notice.time(); }

const TeamwarInfo::MemberData* TeamwarInfo::getMemberData(uint64_t roleId) const {
  return rules::findBy(memberList_, roleId, &MemberData::roleId);
}

const TeamwarInfo::MemberData* TeamwarInfo::getMyMemberData() const { return getMemberData(player().getRoleID()); }

bool TeamwarInfo::isCaptain() const { return leader_ == player().getRoleID(); }

bool TeamwarInfo::isMyself(int memberIndex) const {
  const MemberData* member = rules::elementAt(memberList_, memberIndex);
  return member && member->roleId == player().getRoleID();
}

bool TeamwarInfo::isFought() const {
  const MemberData* me = getMyMemberData();
  // One battle is enough here, whereas getCompleteNum() asks for the full number.
  return !me || me->progress != 0;
}

uint32_t TeamwarInfo::getTotalPower() const {
  uint32_t total = 0;
  for (const MemberData& member : memberList_) total += member.battlePoint;
  return total;
}

uint64_t TeamwarInfo::getCollingTime() const {
  return battleTime_ + static_cast<uint64_t>(rules::teamBattleCoolDown());
}

int TeamwarInfo::getCompleteNum() const {
  const uint32_t battles = rules::teamBattlesEach();
  return static_cast<int>(
      std::ranges::count_if(memberList_, [battles](const MemberData& member) { return member.progress >= battles; }));
}

const std::vector<std::vector<int>>* TeamwarInfo::getExtraReward() const {
  const auto* row = cfgRow<TeambattleJarCfg>(target_);
  if (!row) return nullptr;
  const int done = getCompleteNum();
  // The number done must match exactly. With steps of 1, 3 and 5 members, 3 done gives the second
  // reward and 4 done gives null. If two steps had the same number, the higher one would win
  // because it is tested first.
  if (done == row->getNum3()) return &row->getAdded_drop3();
  if (done == row->getNum2()) return &row->getAdded_drop2();
  return done == row->getNum1() ? &row->getAdded_drop1() : nullptr;
}

}  // namespace velmora
