#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "Classes/battle/BattleTypes.h"
#include "Classes/battle/ChunkPool.h"
#include "Classes/battle/DisplayData.h"

namespace msg::battle {
class CombatGroup;
}

namespace velmora {

class AreaZoneCfg;
class BattleBuff;
class BattleSimulation;
class TeambattleJarCfg;

/// The battle's data store: builds and owns its roles, buffs and attack records, and holds the display records that
/// wait to be played.
class BattleDS {
 public:
  /// Ends a role whose room the store keeps.
  struct DropRole {
    void operator()(BattleRole* role) const;
  };
  using RolePtr = std::unique_ptr<BattleRole, DropRole>;
  /// Every role by id, in the order of their ids.
  using RoleDict = std::vector<std::pair<uint32_t, RolePtr>>;

  static std::unique_ptr<BattleDS> create(BattleSimulation& battle) { return std::make_unique<BattleDS>(battle); }
  explicit BattleDS(BattleSimulation& battle);
  ~BattleDS();

  static constexpr uint32_t createRoleId(BattleSide side, uint32_t number) {
    return (static_cast<uint32_t>(side) << 16) + number;
  }

  /// A factor above 0 scales the attributes, though not the hit points that the roles start with.
  void loadHeros(const msg::battle::CombatGroup& group, BattleSide side, float factor);
  /// From the tables alone: one hero id for each position, 0 for none.
  void loadHeros(BattleSide side, const std::vector<int>& cids);
  /// These two replace the enemy formation.
  void loadMonster(const AreaZoneCfg* zone, unsigned wave);
  void loadMonster(const TeambattleJarCfg* jar, float factor);

  BattleRole* getRole(uint32_t id) const;
  BattleRole* getRole(uint8_t position, BattleSide side) const;
  /// The roles that stand; one that has died leaves at the next step.
  const BattleFormation& getRoleFormation(BattleSide side) const {
    return side == BattleSide::Own ? ownFormation_ : enemyFormation_;
  }
  /// Appends every role that the side has had, the dead too, by id.
  void getRoles(BattleSide side, RoleList& roles) const;
  /// Every role that the side has had, the dead too, by id. A role keeps the side that it was filed with.
  using SideRoles = InlineList<BattleRole*, 2 * kLastSlot>;
  const SideRoles& getSideRoles(BattleSide side) const { return side == BattleSide::Own ? ownRoles_ : enemyRoles_; }
  const RoleDict& getRoleDict() const { return roleDict_; }
  uint32_t getEnemyCount() const;
  void removeRoleFromFormation(const BattleRole* role);
  void removeDeadRoleFromFormation();
  /// A role of this store has run out of hit points, or may have: the next sweep looks.
  void noteFall() {
    sweepDue_ = true;
    ++falls_;
  }
  /// Counts the falls noted so far, so that lists of the living can tell whether they may hold the dead.
  uint64_t getFalls() const { return falls_; }

  /// Null without a row or a living owner.
  BattleBuff* createBattleBuff(uint32_t statusId, uint16_t level, BattleRole* owner, int sourceValue);
  BattleAtk* createBattleAtk();
  /// Every attack so far, in the order in which they were begun.
  const std::vector<BattleAtk*>& getAttacks() const { return attacks_.items(); }
  /// Buffs and attacks are numbered from here.
  void setFirstId(uint64_t id) { firstId_ = id; }

  /// Drops the record unless the battle is being watched.
  void pushDisplayData(DisplayData record);
  std::deque<DisplayData>& getDisplayQueue() { return displayQueue_; }

  BattleSimulation& getBattle() const { return battle_; }

 private:
  void loadMonsters(const std::vector<int>& cids, bool keepsPlace, float factor);
  uint32_t firstIdOf(BattleSide side) const;
  void file(RolePtr role);

  BattleSimulation& battle_;
  BattleFormation ownFormation_;
  BattleFormation enemyFormation_;
  /// Room for a hero or a monster, whichever is made in it; the roles end with the dictionary, before their room.
  struct RoleRoom;
  template <class Role>
  RolePtr makeRole();
  ChunkPool<RoleRoom> roleRooms_;
  RoleDict roleDict_;
  SideRoles ownRoles_;
  SideRoles enemyRoles_;
  ChunkPool<BattleBuff> buffs_;
  ChunkPool<BattleAtk> attacks_;
  std::deque<DisplayData> displayQueue_;
  uint64_t firstId_ = 1;
  bool sweepDue_ = false;
  uint64_t falls_ = 0;
};

}  // namespace velmora
