#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Object.h"

namespace msg {
class RoleStatus;
}  // namespace msg

namespace velmora {

/// Another player, as the friend, invitation and search lists show them.
class RoleStatusVO : public engine::Object {
 public:
  void parse(const msg::RoleStatus& status);

  uint64_t getRoleID() const { return roleId_; }
  /// The hero shown as the player's avatar.
  uint32_t getLeaderID() const { return leaderId_; }
  const std::string& getRoleName() const { return roleName_; }
  uint32_t getLevel() const { return level_; }
  uint32_t getVipLevel() const { return vipLevel_; }
  uint32_t getBattlePoint() const { return battlePoint_; }
  bool getIsOnline() const { return isOnline_; }
  int64_t getTimestamp() const { return timestamp_; }

 private:
  uint64_t roleId_ = 0;
  uint32_t leaderId_ = 0;
  std::string roleName_;
  uint32_t level_ = 0;
  uint32_t vipLevel_ = 0;
  uint32_t battlePoint_ = 0;
  bool isOnline_ = false;
  int64_t timestamp_ = 0;
};

}  // namespace velmora
