/*
 * A plain record of one role, filled through its setters and read through its getters. Numbers
 * start at 0 and the name empty until they are set.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Object.h"

namespace velmora {

/// One of the account's roles on the selected server.
class RoleVO : public engine::Object {
 public:
  uint64_t getRoleID() const { return roleId_; }
  void setRoleID(uint64_t roleId) { roleId_ = roleId; }
  uint32_t getHeroID() const { return heroId_; }
  void setHeroID(uint32_t heroId) { heroId_ = heroId; }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  const std::string& getRoleName() const { return roleName_; }
  void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }
  uint32_t getLastLoginTime() const { return lastLoginTime_; }
  // Expects a time that fits 32 bits; of a wider value only the low 32 bits would remain.
  void setLastLoginTime(uint32_t time) { lastLoginTime_ = time; }

 private:
  uint64_t roleId_ = 0;
  uint32_t heroId_ = 0;
  uint32_t level_ = 0;
  std::string roleName_;
  uint32_t lastLoginTime_ = 0;
};

}  // namespace velmora
