#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora {

/// The movements of a fighter's armature. A variant drawn facing left has the same name followed by "_flip".
enum class RoleAction : int32_t {
  Standby = 0,
  JumpIn,
  Attack,
  SpellAttack,
  PursueAttack,
  Extra1Attack,
  Extra2Attack,
  Extra3Attack,
  Extra4Attack,
  BeenAttack,
  Rush,
  Back,
  Die,
  Jump1,     ///< launched upward
  Jump2,     ///< hit while floating
  Jump3,     ///< dropping back to the slot
  Jump4,     ///< arriving at the slot after going back
  Lying1,    ///< after a drop; the first half of a knock-down
  Lying2,    ///< the second half of a knock-down
  Lying3,    ///< hit while knocked down
  Lying4,    ///< the end of a drop
  Retreat1,  ///< knocked back: moving out
  Retreat2,  ///< waiting at the far point
  Retreat3,  ///< moving home
  Disabled1,
  None,
};

inline constexpr std::array<std::string_view, 26> RoleActionStr = {
    "Battle_standby",
    "JumpIn",
    "Attack",
    "Spell_attack",
    "Pursue_attack",
    "Extra1_attack",
    "Extra2_attack",
    "Extra3_attack",
    "Extra4_attack",
    "Been_attack",
    "Rush",
    "Back",
    "Die",
    "Jump_1",
    "Jump_2",
    "Jump_3",
    "Jump_4",
    "Lying_1",
    "Lying_2",
    "Lying_3",
    "Lying_4",
    "Retreat_1",
    "Retreat_2",
    "Retreat_3",
    "Disabled_1",
    "",
};

/// Empty for `None` and beyond.
constexpr std::string_view movementNameOf(RoleAction action) {
  const auto index = static_cast<size_t>(action);
  return index < RoleActionStr.size() ? RoleActionStr[index] : std::string_view();
}

}  // namespace velmora
