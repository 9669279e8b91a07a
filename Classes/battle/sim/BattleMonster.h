#pragma once

#include <memory>

#include "Classes/battle/sim/BattleRole.h"

namespace velmora {

/// A monster of the tables on the field.
class BattleMonster final : public BattleRole {
 public:
  static std::unique_ptr<BattleMonster> create() { return std::make_unique<BattleMonster>(); }
  BattleMonster() : BattleRole(EnumRoleType::Monster, BattleSide::Enemy) {}

  /// Whether the tables hold all that it takes to build that monster.
  static bool isKnown(int cid);

  void setCID(uint32_t cid, bool full) override;
  const MonsterCfg* getMonsterCfg() const override { return monsterCfg_; }

 private:
  const MonsterCfg* monsterCfg_ = nullptr;
};

}  // namespace velmora
