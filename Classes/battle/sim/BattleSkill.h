#pragma once

#include <cstdint>
#include <optional>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SkillRecords.h"

namespace velmora {

/// The `type` of a skill row; any other value is a passive or a normal skill.
inline constexpr int kSpellSkillType = 1;
inline constexpr int kPursueSkillType = 2;

/// A row of the skill table at the level at which a role has it.
class BattleSkill {
 public:
  /// Nothing for an id without a row.
  static std::optional<BattleSkill> create(uint32_t skillId, uint16_t level) {
    return of(cfgRow<SkillCfg>(static_cast<int>(skillId)), level);
  }
  /// The same for a row at hand; nothing for none.
  static std::optional<BattleSkill> of(const SkillCfg* row, uint16_t level) {
    if (!row) return std::nullopt;
    BattleSkill skill;
    skill.cfg_ = row;
    skill.level_ = level;
    return skill;
  }

  bool init(uint32_t skillId, uint16_t level) {
    cfg_ = cfgRow<SkillCfg>(static_cast<int>(skillId));
    if (cfg_) level_ = level;
    return cfg_ != nullptr;
  }

  const SkillCfg* getCfg() const { return cfg_; }
  uint32_t getCfgId() const { return cfg_ ? static_cast<uint32_t>(cfg_->getId()) : 0; }
  uint16_t getLevel() const { return level_; }

 private:
  const SkillCfg* cfg_ = nullptr;
  uint16_t level_ = 0;
};

}  // namespace velmora
