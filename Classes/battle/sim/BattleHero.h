/*
 * Declares the role that is backed by a hero row. It starts on the own side, and its row stays
 * null until `setCID` finds one.
 */
#pragma once

#include <memory>

#include "Classes/battle/sim/BattleRole.h"

namespace velmora {

/// A player's hero on the field.
class BattleHero final : public BattleRole {
 public:
  static std::unique_ptr<BattleHero> create() { return std::make_unique<BattleHero>(); }
  BattleHero() : BattleRole(EnumRoleType::Hero, BattleSide::Own) {}

  void setCID(uint32_t cid, bool full) override;
  const RoleCfg* getHeroCfg() const override { return heroCfg_; }

 private:
  const RoleCfg* heroCfg_ = nullptr;
};

}  // namespace velmora
