/*
 * Holds a player's summary together with a list of heroes, each with its own level, star, quality,
 * battle point and position. The parse methods take the data from protobuf messages, and the
 * setters change single fields afterwards. Nothing is derived between fields: changing a hero
 * leaves the role's battle point as it was.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Containers.h"

namespace msg {
class RoleBaseInfo;
// Protobuf generates the nested message HeroInfo under this flat name. That allows a forward
// declaration here, which keeps the generated header out of every includer.
class RoleBaseInfo_HeroInfo;
}  // namespace msg

namespace velmora {

/// A hero in another player's formation.
class RoleBaseHeroVO : public engine::Object {
 public:
  void parse(const msg::RoleBaseInfo_HeroInfo& hero);

  uint32_t getHeroId() const { return heroId_; }
  void setHeroId(uint32_t heroId) { heroId_ = heroId; }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getStar() const { return star_; }
  void setStar(uint32_t star) { star_ = star; }
  uint32_t getQuality() const { return quality_; }
  void setQuality(uint32_t quality) { quality_ = quality; }
  uint32_t getBattlePoint() const { return battlePoint_; }
  void setBattlePoint(uint32_t battlePoint) { battlePoint_ = battlePoint; }
  uint32_t getPosition() const { return position_; }
  void setPosition(uint32_t position) { position_ = position; }

 private:
  uint32_t heroId_ = 0;
  uint32_t level_ = 0;
  uint32_t star_ = 0;
  uint32_t quality_ = 0;
  uint32_t battlePoint_ = 0;
  uint32_t position_ = 0;
};

/// Another player's summary with their formation.
class RoleBaseVO : public engine::Object {
 public:
  void parse(const msg::RoleBaseInfo& info);

  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getVipLevel() const { return vipLevel_; }
  void setVipLevel(uint32_t vipLevel) { vipLevel_ = vipLevel; }
  uint32_t getLeader() const { return leader_; }
  void setLeader(uint32_t leader) { leader_ = leader; }
  uint32_t getBattlePoint() const { return battlePoint_; }
  void setBattlePoint(uint32_t battlePoint) { battlePoint_ = battlePoint; }
  uint64_t getRoleId() const { return roleId_; }
  void setRoleId(uint64_t roleId) { roleId_ = roleId; }
  const std::string& getRoleName() const { return roleName_; }
  // Taken by value and moved, so a caller that passes a temporary or a moved string pays for no
  // copy.
  void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }
  /// When the summary arrived, on the server clock.
  uint64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(uint64_t timestamp) { timestamp_ = timestamp; }
  // Read-only access to the list itself, without a copy. The next parse assigns a new list, so
  // don't hold on to iterators across it.
  const engine::Vector<RoleBaseHeroVO>& getHeroList() const { return heroList_; }

 private:
  uint32_t level_ = 0;
  uint32_t vipLevel_ = 0;
  uint32_t leader_ = 0;
  uint32_t battlePoint_ = 0;
  uint64_t roleId_ = 0;
  std::string roleName_;
  uint64_t timestamp_ = 0;
  engine::Vector<RoleBaseHeroVO> heroList_;
};

}  // namespace velmora
