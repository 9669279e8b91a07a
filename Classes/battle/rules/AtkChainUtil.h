#pragma once

#include <cstdint>
#include <vector>

#include "Classes/battle/BattleTypes.h"

namespace velmora {

class Random;

/// Pursuit chains: an ally follows up the state that a blow left, and leaves one for the next. Greedy, with no chance
/// in it.
class AtkChainUtil {
 public:
  /// The roles of `side` that follow up `status` on `target`, in order; the lowest free slot goes first.
  static RoleList getPursueAtkChain(BattleSide side, PursueStatus status, const BattleRole* target,
                                    const RoleList& excluded, Random*);
  static void getCanPursueAtkList(RoleList& chain, BattleSide side, PursueStatus status, const BattleRole* target,
                                  const RoleList& excluded, Random*);

  /// The longest chain that these heroes of the player can form with the skills they have learnt, its starter first.
  /// Leaves `chain` alone when none can start one.
  static void getMaxPursueAtkChain(const std::vector<uint32_t>& heroes, std::vector<uint32_t>& chain);
  /// Moves heroes from `free` to `chain` for as long as one can follow up.
  static void exeGetMaxPursueAtkChain(PursueStatus status, std::vector<uint32_t>& free, std::vector<uint32_t>& chain);
};

}  // namespace velmora
