/*
 * Carries a ranking list from the protocol to the screens. A RankVO holds the list's type, the
 * player's own figures and the time of arrival, and owns the RankDetailVO rows; parsing the reply
 * fills all of it in one call.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Containers.h"

namespace msg::role {
// Declared here so that only the source file needs the generated header.
class MessageGetRankListResponse;
class MessageGetRankListResponse_RankInfo;
}  // namespace msg::role

namespace velmora {

/// The ranking lists; the values are the protocol's.
enum class RankType : uint32_t {
  // Also the type of a RankVO that has not been parsed yet.
  None = 0,
  Level,
  BattlePoint,
  Tower,
  // The values count up from None, so this is 4, Arena6 is 9 and BossDamage is 10. A new entry in
  // the middle would shift the ones after it away from the protocol's numbers.
  Arena1,
  Arena2,
  Arena3,
  Arena4,
  Arena5,
  Arena6,
  BossDamage
};

/// One row of a ranking list.
class RankDetailVO : public engine::Object {
 public:
  // Overwrites every field of the row, so no value from an earlier reply is left.
  void parse(const msg::role::MessageGetRankListResponse_RankInfo& row);

  uint32_t getRank() const { return rank_; }
  void setRank(uint32_t rank) { rank_ = rank; }
  uint32_t getScore() const { return score_; }
  void setScore(uint32_t score) { score_ = score; }
  uint32_t getLeaderId() const { return leaderId_; }
  void setLeaderId(uint32_t leaderId) { leaderId_ = leaderId; }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getVipLevel() const { return vipLevel_; }
  void setVipLevel(uint32_t vipLevel) { vipLevel_ = vipLevel; }
  uint32_t getBattlePoint() const { return battlePoint_; }
  void setBattlePoint(uint32_t battlePoint) { battlePoint_ = battlePoint; }
  uint64_t getRoleId() const { return roleId_; }
  void setRoleId(uint64_t roleId) { roleId_ = roleId; }
  // Lives as long as the row does, so copy the name if it has to outlast the list.
  const std::string& getRoleName() const { return roleName_; }
  void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }

 private:
  uint32_t rank_ = 0;
  uint32_t score_ = 0;
  uint32_t leaderId_ = 0;
  uint32_t level_ = 0;
  uint32_t vipLevel_ = 0;
  uint32_t battlePoint_ = 0;
  uint64_t roleId_ = 0;
  std::string roleName_;
};

/// One ranking list, with the player's own rank, score and battle point.
class RankVO : public engine::Object {
 public:
  // Replaces the rows and also renews the timestamp, so parsing again makes the list count as
  // newly arrived.
  void parse(const msg::role::MessageGetRankListResponse& reply);

  RankType getRankType() const { return rankType_; }
  void setRankType(RankType rankType) { rankType_ = rankType; }
  uint32_t getRank() const { return rank_; }
  void setRank(uint32_t rank) { rank_ = rank; }
  uint32_t getScore() const { return score_; }
  void setScore(uint32_t score) { score_ = score; }
  uint32_t getBattlePoint() const { return battlePoint_; }
  void setBattlePoint(uint32_t battlePoint) { battlePoint_ = battlePoint; }
  /// When the list arrived, on the server clock.
  uint64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(uint64_t timestamp) { timestamp_ = timestamp; }
  // The rows can be replaced only by parse(); there is no setter for them.
  const engine::Vector<RankDetailVO>& getRankList() const { return rankList_; }

 private:
  RankType rankType_ = RankType::None;
  uint32_t rank_ = 0;
  uint32_t score_ = 0;
  uint32_t battlePoint_ = 0;
  // 0 until the first parse() or setTimestamp(), which tells a list that never arrived from an old
  // one.
  uint64_t timestamp_ = 0;
  engine::Vector<RankDetailVO> rankList_;
};

}  // namespace velmora
