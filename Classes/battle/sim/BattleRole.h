#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/battle/BattleTypes.h"
#include "Classes/battle/sim/BattleSkill.h"
#include "Classes/model/vo/AttributeVO.h"
#include "engine/base/Handle.h"

namespace velmora {

class BattleAtk;
class BattleBuff;
class BattleDO;
class BattleDS;
class BattleScene;
class BattleSimulation;

/// The moments at which a passive skill fires: its row's `trigger_type`.
enum class PassiveTrigger : uint16_t {
  AfterNormalAttack = 21,
  AfterNormalAttackToo = 22,
  HitByNormalAttack = 23,
  AfterHittingSex = 26,
  Hit = 27,
  LowHp = 28,
  PreBattle = 29,
  Dodged = 30,
  BeforeNormalAttackTaken = 31,
  BeforeSpellTaken = 32,
};

/// One fighter on the field: its attributes, skills and buffs, the attacks that it makes and its reactions to those
/// that it takes. Reactions are attacks of their own and run depth-first, which fixes the order of the random draws.
class BattleRole {
 public:
  BattleRole(const BattleRole&) = delete;
  BattleRole& operator=(const BattleRole&) = delete;
  virtual ~BattleRole() = default;

  /// Links the role to its rows. With `full` its attributes and all its skills come from the tables too.
  virtual void setCID(uint32_t cid, bool full) = 0;
  virtual const MonsterCfg* getMonsterCfg() const { return nullptr; }
  virtual const RoleCfg* getHeroCfg() const { return nullptr; }
  void fillAttrWithAttrCfg(const AttributeCfg* row);
  /// Makes the current attributes the base that buffs start from.
  void backup() { originAttr_ = attr_; }

  // Skills. An id without a row leaves no skill.

  void setSkill(uint32_t skillId, uint16_t level);
  void setSpSkill(uint32_t skillId, uint16_t level);
  void setPurSkill(uint32_t skillId, uint16_t level);
  void pushPasSkill(uint32_t skillId, uint16_t level);
  /// Takes the skill as spell, pursue skill or passive, as its row says.
  void learnSkill(uint32_t skillId, uint16_t level);
  void proSkillCD(const BattleSkill* skill);
  const BattleSkill* getSkill() const { return skill_ ? &*skill_ : nullptr; }
  const BattleSkill* getSpSkill() const { return spSkill_ ? &*spSkill_ : nullptr; }
  const BattleSkill* getPurSkill() const { return purSkill_ ? &*purSkill_ : nullptr; }
  const BattleSkill* getPassSkl(PassiveTrigger kind) const {
    return (passiveKinds_ & passiveBit(static_cast<int>(kind))) == 0 ? nullptr : findPassSkl(kind);
  }
  /// The state that the spell can leave, and the one that the pursue skill follows up.
  PursueStatus getCanCreatePursueStatus() const { return canCreatePursueStatus_; }
  PursueStatus getCanAttackPursueStatus() const { return canAttackPursueStatus_; }
  /// The armature movement that shows the skill, or "".
  static std::string getActionMovementID(const SkillCfg* skill);

  // Turns.

  void enterIn();
  void battlePreAttack();
  /// The regular action: damage over time, then the normal attack.
  void action();
  /// False when no spell was cast.
  bool spAttack();
  void purAttack(BattleRole* target);
  void counterAttack(BattleRole* attacker);
  /// Not stunned, and the skill (of that action, or for a sub-skill the one named) is off cooldown.
  bool canAttack(ActionType type, uint32_t skillId = 0) const;
  void roundUpdate(int round);

  // Attacks. Each returns its (last) record, or null when no attack was made.

  BattleAtk* exeAttack(ActionType type, const SkillCfg* skill, uint16_t level, const RoleList& given);
  void getBeenAtkers(ActionType type, const SkillCfg* skill, RoleList& targets, const RoleList& given);
  BattleAtk* exeOneAttack(ActionType type, const SkillCfg* skill, uint16_t level, const RoleList& targets, bool random,
                          int index, int count);
  BattleAtk* exeSubSkill(const SkillCfg* skill, uint16_t level, const RoleList& roles);
  /// `value` is a sex or a share of hit points, for the kinds that filter by one.
  BattleAtk* triggerPassiveSkl(PassiveTrigger kind, float value = 0) {
    return (passiveKinds_ & passiveBit(static_cast<int>(kind))) == 0 ? nullptr : firePassSkl(kind, value);
  }
  void beenAttack(BattleAtk* attack);

  void onAttackBefore(ActionType type);
  void onAttackAfter(BattleAtk* attack);
  void onBeenAttackBefore(BattleRole* attacker, ActionType type);
  void onBeenAttackAfter(BattleAtk* attack);
  void onDodge(BattleAtk* attack);
  void onDie(BattleAtk* attack);

  // Buffs.

  void attachBuff(BattleBuff* buff);
  /// Eight fit without an allocation.
  using BuffList = InlineList<BattleBuff*, 8>;
  const BuffList& getBuffList() const { return buffList_; }
  void applyBuffsBeforeAction();
  /// Rebuilds the current attributes from the base and the attribute buffs.
  void applyBuffsRoundEnd();
  void clearEveryWaveBuff();
  void removeNOTInvalidBuffs() {}
  void removeOTInvalidBuffs() {}

  // The figure that shows the role: none without a display, and none once the role has left its formation.

  template <std::same_as<BattleDO> Figure>
  void associateDO(Figure* figure) {
    displayObject_ = figure;
    figure->setSoul(this);
  }
  void separateDO() { displayObject_.reset(); }
  BattleDO* getDO() const { return displayObject_; }
  const RoledisplayCfg* getDisplayCfg() const { return displayCfg_; }
  BattleScene* getScene() const { return scene_; }
  void setScene(BattleScene* scene) { scene_ = scene; }
  void pause();
  void resume();
  void update(float) {}
  bool isActing() const { return false; }

  // State.

  bool isAlive() const { return hp_ > 0; }
  AttributeVO* getAttr() { return &attr_; }
  const AttributeVO* getAttr() const { return &attr_; }
  AttributeVO* getOriginAttr() { return &originAttr_; }
  const AttributeVO* getOriginAttr() const { return &originAttr_; }
  int64_t getHp() const { return hp_; }
  void setHp(int64_t hp) {
    hp_ = hp;
    noteFall();
  }
  /// Hit points over their maximum, in single precision.
  float getHpRatio() const { return static_cast<float>(hp_) / static_cast<float>(attr_.getMaxHP()); }
  int getSp() const { return sp_; }
  void setSp(int sp) { sp_ = sp; }
  /// These two stop at the maximum.
  void updateHp(int64_t hp);
  void updateSp(int64_t sp);
  int getSpMax() const { return spMax_; }
  void setSpMax(int max) { spMax_ = max; }
  int getSpCost() const { return spCost_; }
  void setSpCost(int cost) { spCost_ = cost; }
  int getAbsorbDamage() const { return absorbDamage_; }
  int getAbsorbSklCId() const { return absorbSklCId_; }
  void resetAbsorbDamage() { absorbDamage_ = absorbSklCId_ = 0; }

  /// (side << 16) + a running number.
  uint32_t getID() const { return id_; }
  void setID(uint32_t id) { id_ = id; }
  /// The row of the hero or monster table.
  uint32_t getCID() const { return cid_; }
  const std::string& getName() const;
  BattleDS* getDS() const { return ds_; }
  void setDS(BattleDS* ds) { ds_ = ds; }
  BattleSimulation& getBattle() const;
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  int getPosition() const { return position_; }
  void setPosition(int position) { position_ = position; }
  int getLastPosition() const { return lastPosition_; }
  void setLastPosition(int position) { lastPosition_ = position; }
  BattleSide getSide() const { return side_; }
  void setSide(BattleSide side) { side_ = side; }
  EnumRoleType getType() const { return type_; }
  void setType(EnumRoleType type) { type_ = type; }
  EnumRoleSex getSex() const { return sex_; }
  void setSex(EnumRoleSex sex) { sex_ = sex; }
  uint32_t getQuality() const { return quality_; }
  void setQuality(uint32_t quality) { quality_ = quality; }
  uint32_t getStar() const { return star_; }
  void setStar(uint32_t star) { star_ = star; }
  float getExp() const { return exp_; }
  void setExp(float exp) { exp_ = exp; }

 protected:
  BattleRole(EnumRoleType type, BattleSide side) : side_(side), type_(type) {}

  void link(uint32_t cid, int sex, int displayId);
  /// Attributes, skill point maximum and level of a role that is built from the tables alone.
  void fillFromTables(int attributeId, int level);

 private:
  void setSpSkill(const SkillCfg* row, uint16_t level);
  void setPurSkill(const SkillCfg* row, uint16_t level);
  void pushPasSkill(const SkillCfg* row, uint16_t level);
  BattleAtk* use(ActionType type, const BattleSkill* skill, const RoleList& given = {});
  bool isCoolingDown(uint32_t skillId) const;
  void setCooldown(uint32_t skillId, int rounds);
  void gainSp(int amount) { updateSp(int64_t{sp_} + amount); }
  void applyToTargets(BattleAtk& attack);
  void runReactions(BattleAtk& attack);
  void recordAftermath(BattleAtk& attack) const;

  void showAttack(BattleAtk& attack);
  void showBuffEffects(bool (BattleBuff::*acts)() const);
  void showAllStatus();

  uint32_t cid_ = 0;
  uint32_t id_ = 0;
  std::optional<BattleSkill> skill_;
  std::optional<BattleSkill> spSkill_;
  std::optional<BattleSkill> purSkill_;
  InlineList<BattleSkill, 4> pasSkills_;
  /// One bit for each kind of trigger that the passives answer (kinds that share a bit only cost a look), so that
  /// the many moments that none of them answers cost nothing.
  static constexpr uint64_t passiveBit(int kind) { return uint64_t{1} << (static_cast<unsigned>(kind) % 64); }
  const BattleSkill* findPassSkl(PassiveTrigger kind) const;
  /// The passive that answers that kind, if its filter lets the value through.
  BattleAtk* firePassSkl(PassiveTrigger kind, float value);
  /// Tells the store when the hit points have just run out, so that its sweep of the fallen runs only then.
  void noteFall() const;
  uint64_t passiveKinds_ = 0;
  BuffList buffList_;
  /// A stun is among the buffs: kept with the list, which `canAttack` is asked about far more often than it changes.
  bool stunned_ = false;
  void noteBuffs();
  InlineList<std::pair<uint32_t, int>, 8> skillCD_;  // rounds left by skill id, in no order
  int absorbDamage_ = 0;
  int absorbSklCId_ = 0;
  PursueStatus canCreatePursueStatus_ = PursueStatus::None;
  PursueStatus canAttackPursueStatus_ = PursueStatus::None;
  const RoledisplayCfg* displayCfg_ = nullptr;
  engine::Handle<BattleDO> displayObject_;
  BattleDS* ds_ = nullptr;
  BattleScene* scene_ = nullptr;
  AttributeVO attr_;
  AttributeVO originAttr_;
  bool preBattle_ = false;
  int subSkillDepth_ = 0;
  uint32_t level_ = 0;
  int64_t hp_ = 0;
  int sp_ = 0;
  int spMax_ = 0;
  int spCost_ = 0;
  int position_ = 0;
  int lastPosition_ = 0;
  BattleSide side_;
  EnumRoleType type_;
  EnumRoleSex sex_ = EnumRoleSex::None;
  uint32_t quality_ = 1;
  uint32_t star_ = 0;
  float exp_ = 0;
};

}  // namespace velmora
