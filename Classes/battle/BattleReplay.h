#pragma once

#include "Classes/battle/sim/BattleSimulation.h"

namespace velmora {

/// Fights a battle again from its entry and the spells that were reported for it.
///
/// The player's spells are cast where the orders place them, if the rules allow it there. The enemy casts by itself,
/// the orders settling only who goes first. Orders that no battle could have given thus show up as a difference.
class BattleReplay : public BattleSimulation {
 public:
  explicit BattleReplay(SpellOrders orders) : reported_(std::move(orders)), next_(reported_.begin()) {}

  /// True when the battle ended with exactly the reported spells cast.
  bool run(const BattleEntry& entry);
  /// Whether the battle can have ended that way. Call after `run`.
  bool confirms(EnumBattleResult result, uint32_t grade) const;

  void onRoundChange() override;
  void checkSpAttack() override;

 protected:
  bool checkResult() override;

 private:
  void cueNextSpell();

  SpellOrders reported_;
  /// The first orders for an action not yet reached.
  SpellOrders::const_iterator next_;
  /// An action index that the orders give no spell, checked at every step until the action is taken.
  uint32_t idleIndex_ = UINT32_MAX;
  /// The action index whose orders `due_` points at, in `reported_`.
  uint32_t dueIndex_ = UINT32_MAX;
  SpellOrders::const_iterator due_ = nullptr;
  /// The caster of `due_` that comes after this many casts, looked up once.
  size_t cuedCount_ = SIZE_MAX;
  BattleRole* cuedCaster_ = nullptr;
  bool couldHaveTimedOut_ = false;
};

}  // namespace velmora
