#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

class BattleAtk;
class BattleRole;

/// What a display record shows. The brackets list its `params`.
enum class EnumDisplayType : int32_t {
  None = 0,
  Round = 1,
  Wave = 2,           ///< [wave index, 1 for a boss wave]; the text is the zone's name
  PursuePrepare = 3,  ///< [EnumRoleType of the role that opened the chain]
  OwnFrames = 5,
  OneFrame = 6,  ///< of `role`
  DarkOut = 7,
  DarkIn = 8,  ///< [ids of the roles that stay lit]
  ZoneBuff = 9,
  PursueEffect = 10,  ///< [1 on, 0 off]
  FramesReset = 11,
  BothSidesEnter = 12,
  Unused13 = 13,
  EnemiesEnter = 14,
  AllBuffIcons = 15,
  EnemyBuffIcons = 16,
  BuffEffects = 17,  ///< of `role`: [status id, kBuffActs, value] for each buff
  Attack = 18,       ///< of `attack`
  Die = 19,          ///< of `role`
  GuardEffect = 20,  ///< of `role`: [aura]
  Unused21 = 21,
  AllBars = 22,
  OneBar = 23,  ///< of `role`
  Wait = 24,    ///< [milliseconds]
};

/// The moments at which a buff is shown, as in the `bubble_condition` column.
inline constexpr int kBuffPutOn = 1;
inline constexpr int kBuffActs = 2;

/// One thing for the player to see. The simulation queues these and waits until they have been played. The role and the
/// attack live as long as the battle.
struct DisplayData {
  EnumDisplayType type = EnumDisplayType::None;
  BattleRole* role = nullptr;
  BattleAtk* attack = nullptr;
  std::vector<int> params;
  std::string text;
};

}  // namespace velmora
