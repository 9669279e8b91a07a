#pragma once

#include <cstdint>
#include <span>

#include "Classes/battle/BattleTypes.h"

namespace velmora {

class SkillCfg;

/// Decides whom a skill hits, and in which order the targets are rolled for.
class GenerateEnemyUtil {
 public:
  struct Candidate {
    uint8_t slot = 0;
    BattleRole* role = nullptr;
  };
  using Candidates = InlineList<Candidate, kLastSlot>;

  /// Appends to `targets`. `given` serves the skills that act on the targets of the attack that caused them.
  static void getBeenAtkers(BattleRole* actor, const SkillCfg* skill, RoleList& targets, const RoleList& given);
  /// Whether the skill makes one attack for each of several random picks.
  static bool picksAtRandom(const SkillCfg& skill);

  /// Slots that `order` lacks come last.
  static void sortList(std::span<const uint8_t> order, Candidates& candidates);
  static void getColumn(int attackerSlot, const Candidates& candidates, Candidates& column);
  static void getFrontRow(const Candidates& candidates, Candidates& row);
  static void getBackRow(const Candidates& candidates, Candidates& row);
};

}  // namespace velmora
