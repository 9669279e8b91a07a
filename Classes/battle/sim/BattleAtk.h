#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Classes/battle/BattleTypes.h"

namespace velmora {

class AttributeVO;
class BattleBuff;
class BattleSimulation;
class Random;
class SkillCfg;

/// The complete account of one attack. `generate` decides all that chance decides, before anything is applied; each
/// target then applies the record to itself and writes back how it was left.
///
/// The server replays the battle, so the order of the draws and the condition of each are part of the protocol.
class BattleAtk {
 public:
  using BuffList = InlineList<BattleBuff*, 2>;

  /// Names a target: a role or its id.
  struct Who {
    Who(uint32_t roleId) : id(roleId) {}
    Who(const BattleRole* role);
    uint32_t id;
  };

  /// False, and nothing drawn, without targets.
  bool generate(ActionType type, BattleRole* attacker, const SkillCfg* skill, uint16_t level);

  void setBeenAtkers(const RoleList& targets) { beenAtkers_ = targets; }
  const RoleList& getBeenAtkers() const { return beenAtkers_; }
  BattleRole* getMainBeenAtker() const { return beenAtkers_.empty() ? nullptr : beenAtkers_.front(); }
  /// The allies that will follow this attack up, in order.
  const RoleList& getPursueChain() const { return pursueChain_; }

  /// The hit points that the role will have once this attack is applied.
  int64_t getSklResult(const BattleRole* role) const;
  int getBuffChance(const AttributeVO* = nullptr) const;
  int getPursueChance(PursueStatus status, const AttributeVO* target) const;

  /// Splits a target's amount into one piece for each hit of the animation. The pieces are for show only, so they
  /// draw from a stream of their own.
  void generateSplitDamage(uint32_t roleId, Random& draws);
  /// Keeps the hit points after each piece, the maximum and the skill points that the display is to show for a target.
  void recordAftermath(uint32_t roleId, std::vector<int64_t> hp, int64_t maxHp, int sp);

  // What happened to one target. For another role the amounts are 0, the lists null and the flags true.

  /// Before the critical extra and the shield.
  int getOriginDamage(Who target) const;
  int getDamage(Who target) const;
  /// The shield that the hit used up.
  int getDamageFix(Who target) const;
  const std::vector<int>* getDamageList(Who target) const;
  bool getHit(Who target) const;
  bool getCrit(Who target) const;
  /// Null when no buff landed.
  const BuffList* getBuff(Who target) const;
  int getRoleSp(Who target) const;
  /// After that piece; past the end of the list, after the last.
  int64_t getRoleHp(Who target, size_t index) const;
  int64_t getRoleMaxHp(Who target) const;

  uint32_t getID() const { return id_; }
  void setID(uint32_t id) { id_ = id; }
  BattleRole* getAtker() const { return atker_; }
  void setAtker(BattleRole* role) { atker_ = role; }
  ActionType getType() const { return type_; }
  void setType(ActionType type) { type_ = type; }
  EffectKind getEffectKind() const { return effectKind_; }
  const SkillCfg* getSklCfg() const { return sklCfg_; }
  void setSklCfg(const SkillCfg* row) { sklCfg_ = row; }
  uint16_t getSklLevel() const { return sklLevel_; }
  void setSklLevel(uint16_t level) { sklLevel_ = level; }
  uint8_t getSplitCnt() const { return splitCnt_; }
  void setSplitCnt(uint8_t count) { splitCnt_ = count; }
  /// The skill whose shield took part of this attack, or 0.
  int getAbsorbSklCId() const { return absorbSklCId_; }
  void setAbsorbSklCId(int id) { absorbSklCId_ = id; }
  float getDt() const { return dt_; }
  void setDt(float dt) { dt_ = dt; }
  /// The main target strikes back.
  bool getCounter() const { return counter_; }
  void setCounter(bool counter) { counter_ = counter; }
  PursueStatus getPurStatus() const { return purStatus_; }
  void setPurStatus(PursueStatus status) { purStatus_ = status; }
  /// The attack fells the last of the other side.
  bool getFinal() const { return final_; }
  void setFinal(bool isFinal) { final_ = isFinal; }
  bool getNeedGoBack() const { return needGoBack_; }
  void setNeedGoBack(bool goBack) { needGoBack_ = goBack; }
  /// One pick of a skill with random targets.
  bool getIsRandomAtk() const { return isRandomAtk_; }
  void setIsRandomAtk(bool isRandom) { isRandomAtk_ = isRandom; }
  bool getCanCreatePursue() const { return canCreatePursue_; }
  void setCanCreatePursue(bool can) { canCreatePursue_ = can; }

 private:
  struct Outcome {
    uint32_t roleId = 0;
    bool hit = true;
    bool crit = false;
    int originDamage = 0;
    int critDamage = 0;
    std::optional<int> damage;  // nothing after a miss
    int damageFix = 0;
    BuffList buffs;
  };
  /// How a target was left, for the display alone: at the place of its outcome.
  struct Aftermath {
    std::vector<int> pieces;
    std::vector<int64_t> hp;
    int64_t maxHp = 0;
    int sp = 0;
  };

  /// Asked many times an attack, for a handful of targets: kept inline.
  const Outcome* find(Who target) const {
    for (const Outcome& outcome : outcomes_) {
      if (outcome.roleId == target.id) return &outcome;
    }
    return nullptr;
  }
  Outcome& outcomeOf(uint32_t roleId);
  /// `getSklResult` with the role's outcome at hand, or null for none.
  int64_t resultOf(const BattleRole& role, const Outcome* outcome) const;
  const Aftermath* findAftermath(Who target) const;
  Aftermath& aftermathOf(uint32_t roleId);

  void strike(BattleSimulation& battle, BattleRole& target);
  void settleAmount(const BattleSimulation& battle, BattleRole& target, Outcome& outcome);
  void rollBuff(BattleSimulation& battle, BattleRole& target, Outcome& outcome);
  void rollCounter(BattleSimulation& battle, int distance);
  void rollPursue(BattleSimulation& battle);
  bool isFinalBlow(const BattleSimulation& battle) const;

  InlineList<Outcome, kLastSlot> outcomes_;
  /// Empty unless the battle is watched, which a replay never is.
  std::vector<Aftermath> aftermaths_;
  RoleList beenAtkers_;
  RoleList pursueChain_;
  EffectKind effectKind_ = EffectKind::None;
  uint32_t id_ = 0;
  BattleRole* atker_ = nullptr;
  ActionType type_ = ActionType::None;
  const SkillCfg* sklCfg_ = nullptr;
  uint16_t sklLevel_ = 0;
  uint8_t splitCnt_ = 1;
  int absorbSklCId_ = 0;
  float dt_ = 0;
  bool counter_ = false;
  PursueStatus purStatus_ = PursueStatus::None;
  bool final_ = false;
  bool needGoBack_ = false;
  bool isRandomAtk_ = false;
  bool canCreatePursue_ = true;
};

}  // namespace velmora
