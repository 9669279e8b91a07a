#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Classes/battle/BattleTypes.h"

namespace velmora {

/// How the test attack ends, as typed into its settings.
struct TestAttack {
  bool hit = true;        ///< false: the right role dodges every blow
  bool die = false;       ///< the last blow kills
  int newPursue = 0;      ///< the pursue state that the last blow puts the right role in, 0 for none
  bool autoDone = false;  ///< a new pursue state ends by itself
};

/// What the right role plays for one blow of the left role's attack.
enum class TestReaction {
  Dodge,
  BeenAtk,                   ///< a plain blow
  BeenPursueAtk,             ///< a blow on a role in a pursue state, which lasts
  BeenPursueAtkLast,         ///< the last blow on a role in a pursue state, which ends it
  BeenPursueAtkToDeath,      ///< the last blow kills a role in a pursue state
  Die,                       ///< the last blow kills
  BeenPursueAtkToNewPursue,  ///< the last blow moves a role from one pursue state to another
  BeenAtkToNewPursue,        ///< the last blow puts a role in a pursue state
};

struct TestBlow {
  TestReaction reaction = TestReaction::BeenAtk;
  int pursueAfter = 0;  ///< the right role's pursue state once the blow has landed
  bool bubble = false;  ///< a damage bubble follows
  /// The pursue state that the reaction plays, the first it is given: a death after a pursue plays the attack's new
  /// state, as the settings name it, not the one the role is in.
  int pursuePlayed = 0;
};

/// The reaction to blow `index` (from 0) of `hits`, on a right role in pursue state `pursue`.
TestBlow reactToBlow(int index, int hits, const TestAttack& attack, int pursue);

/// Has the right role (a battle display object, or anything with its reactions) play the blow of the left role's
/// display `displayId` with `skill`.
template <class Right>
void playBlow(Right& right, const TestBlow& blow, const TestAttack& attack, uint32_t displayId, uint32_t skill) {
  const auto played = static_cast<PursueStatus>(blow.pursuePlayed);
  const auto next = static_cast<PursueStatus>(attack.newPursue);
  switch (blow.reaction) {
    case TestReaction::Dodge: return right.dodge();
    case TestReaction::BeenAtk: return right.beenAtk(displayId, skill);
    case TestReaction::BeenPursueAtk: return right.beenPursueAtk(displayId, played, false);
    case TestReaction::BeenPursueAtkLast: return right.beenPursueAtk(displayId, played, true);
    case TestReaction::BeenPursueAtkToDeath: return right.beenPursueAtkToDeath(displayId, played, false);
    case TestReaction::Die: return right.die(false);
    case TestReaction::BeenPursueAtkToNewPursue:
      return right.beenPursueAtkToNewPursue(displayId, played, next, attack.autoDone);
    case TestReaction::BeenAtkToNewPursue: return right.beenAtkToNewPursue(displayId, played, attack.autoDone);
  }
}

/// The skills of a hero (type 0) or monster of the tables, the normal attack first; empty when the role has no row.
/// A special skill that has a sub-skill and shows on the role stands for that sub-skill.
std::optional<std::vector<int>> testSkillsOf(int roleId, int roleType);

}  // namespace velmora
