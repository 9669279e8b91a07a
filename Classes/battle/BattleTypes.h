#pragma once

// The vocabulary of battles. The numbers are shared with the tables and the server.

#include <cstdint>
#include <map>
#include <vector>

namespace velmora {

class BattleRole;

enum class BattleSide : int32_t { None = 0, Own = 1, Enemy = 2 };

enum class EnumRoleType : int32_t { Hero = 0, Monster = 1 };

enum class EnumRoleSex : int32_t { None = 0, Male = 1, Female = 2 };

enum class EnumBattleType : int32_t {
  None = 0,
  Story = 1,
  Arena = 2,
  Warrior = 3,
  GoldBall = 4,
  Tower = 5,
  TowerRob = 6,
  Rich = 7,  ///< the dice board
  Guard = 8,
  WorldBoss = 9,
  EscortRob = 10,
  EscortRevenge = 11,
  Team = 12,
  Tutorial = 13,
};

enum class EnumBattleResult : int32_t { Undecided = -1, Win = 1, Lose = 2, Quit = 3 };

enum class ActionType : int32_t { None = 0, Normal = 1, Pursue = 2, Counter = 3, Spell = 4, SubSkill = 5 };

/// The state that a blow leaves its target in, for an ally to follow up.
enum class PursueStatus : int32_t { None = 0, Float = 1, Falling = 2, Repulse = 3, Disabling = 4, Brand = 5 };

/// What a skill does to its targets.
enum class EffectKind : int32_t { None = 0, Heal = 1, Damage = 2, Sp = 3, Attribute = 4, Shield = 5 };

/// Places 1 to 3 are the front row, 4 to 6 the back row. A role beyond them never takes a turn.
inline constexpr int kLastSlot = 6;
inline constexpr int kSlotsPerRow = 3;

using RoleList = std::vector<BattleRole*>;
/// The roles of one side by position.
using BattleFormation = std::map<uint8_t, BattleRole*>;
/// The casters' ids in casting order, by the number of regular actions taken before.
using SpellOrders = std::map<uint32_t, std::vector<uint32_t>>;

/// An action that waits for its turn.
struct AttackInfo {
  ActionType type = ActionType::None;
  BattleRole* role = nullptr;
  BattleRole* target = nullptr;  ///< of a pursuit only
};

}  // namespace velmora
