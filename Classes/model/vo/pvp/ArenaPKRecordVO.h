/*
 * Holds the data of one arena fight as plain fields. There is no parse() here, so the code that
 * receives the fight has to call the setters, and a field that it skips keeps its zero or empty
 * start value.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Object.h"

namespace velmora {

/// One past arena fight.
class ArenaPKRecordVO : public engine::Object {
 public:
  /// The other player.
  uint64_t getRoleId() const { return roleId_; }
  void setRoleId(uint64_t roleId) { roleId_ = roleId; }
  // Returned by reference; it stays valid only as long as the record does.
  const std::string& getRoleName() const { return roleName_; }
  void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getLeader() const { return leader_; }
  void setLeader(uint32_t leader) { leader_ = leader; }
  uint32_t getMethod() const { return method_; }
  void setMethod(uint32_t method) { method_ = method; }
  uint32_t getResult() const { return result_; }
  void setResult(uint32_t result) { result_ = result; }
  uint64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(uint64_t timestamp) { timestamp_ = timestamp; }
  uint32_t getRankchg() const { return rankchg_; }
  // Unsigned, so a negative change would wrap round to a very large number.
  void setRankchg(uint32_t rankchg) { rankchg_ = rankchg; }
  uint64_t getReportid() const { return reportid_; }
  void setReportid(uint64_t reportid) { reportid_ = reportid; }

 private:
  uint64_t roleId_ = 0;
  std::string roleName_;
  uint32_t level_ = 0;
  uint32_t leader_ = 0;
  uint32_t method_ = 0;
  uint32_t result_ = 0;
  uint64_t timestamp_ = 0;
  uint32_t rankchg_ = 0;
  // 64 bits wide; storing it in a uint32_t would cut off large ids.
  uint64_t reportid_ = 0;
};

}  // namespace velmora
