/*
 * Carries arena opponents and their formations from the protocol to the readers. An ArenaUserVO
 * owns the list of its ArenaHeroVO objects, and parsing the opponent fills both levels in one
 * call.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Containers.h"

namespace msg::arena {
// Forward declarations are enough for the reference parameters of parse(); the source file
// includes the generated header.
class MessageGetArenaInfoResponse_Hero;
class MessageGetArenaInfoResponse_Opponent;
}  // namespace msg::arena

namespace velmora {

/// A hero in an arena opponent's formation.
class ArenaHeroVO : public engine::Object {
 public:
  // Overwrites every field, the two ids with the same value.
  void parse(const msg::arena::MessageGetArenaInfoResponse_Hero& hero);

  uint32_t getHeroId() const { return heroId_; }
  // Changes this id only. After parse() the two ids are equal, and a caller that wants them to
  // stay so has to call setCfgId() too.
  void setHeroId(uint32_t heroId) { heroId_ = heroId; }
  uint32_t getCfgId() const { return cfgId_; }
  void setCfgId(uint32_t cfgId) { cfgId_ = cfgId; }
  uint32_t getStar() const { return star_; }
  void setStar(uint32_t star) { star_ = star; }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getQuality() const { return quality_; }
  void setQuality(uint32_t quality) { quality_ = quality; }
  uint32_t getPosition() const { return position_; }
  void setPosition(uint32_t position) { position_ = position; }

 private:
  uint32_t heroId_ = 0;
  uint32_t cfgId_ = 0;
  uint32_t star_ = 0;
  uint32_t level_ = 0;
  uint32_t quality_ = 0;
  uint32_t position_ = 0;
};

/// An arena opponent.
class ArenaUserVO : public engine::Object {
 public:
  // Sets every field and replaces the formation, so an object may be parsed again for another
  // opponent.
  void parse(const msg::arena::MessageGetArenaInfoResponse_Opponent& opponent);

  uint64_t getRoleId() const { return roleId_; }
  void setRoleId(uint64_t roleId) { roleId_ = roleId; }
  // A reference to the member, which a later parse() or setRoleName() changes under the caller.
  const std::string& getRoleName() const { return roleName_; }
  void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  uint32_t getBattlePoint() const { return battlePoint_; }
  void setBattlePoint(uint32_t battlePoint) { battlePoint_ = battlePoint; }
  uint32_t getRank() const { return rank_; }
  void setRank(uint32_t rank) { rank_ = rank; }
  uint32_t getTopRank() const { return topRank_; }
  void setTopRank(uint32_t topRank) { topRank_ = topRank; }
  uint32_t getWinCount() const { return winCount_; }
  void setWinCount(uint32_t winCount) { winCount_ = winCount; }
  uint32_t getLeaderId() const { return leaderId_; }
  void setLeaderId(uint32_t leaderId) { leaderId_ = leaderId; }
  // Read-only and without a setter: the list changes only through parse().
  const engine::Vector<ArenaHeroVO>& getFormation() const { return formation_; }

 private:
  uint64_t roleId_ = 0;
  std::string roleName_;
  uint32_t level_ = 0;
  uint32_t battlePoint_ = 0;
  uint32_t rank_ = 0;
  uint32_t topRank_ = 0;
  uint32_t winCount_ = 0;
  uint32_t leaderId_ = 0;
  // Empty until parse() has run, so a reader has to cope with an opponent without heroes.
  engine::Vector<ArenaHeroVO> formation_;
};

}  // namespace velmora
