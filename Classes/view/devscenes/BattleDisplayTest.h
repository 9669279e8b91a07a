#pragma once

#include <string>
#include <vector>

#include "Classes/view/common/ViewScene.h"
#include "Classes/view/devscenes/BattleDisplayRules.h"

namespace velmora {

class BattleDO;

/// What the battle display test remembers between one showing and the next: the typed roles and the attack.
struct BattleDisplayState {
  int leftRoleId = 0;
  int rightRoleId = 0;
  int leftRoleType = 0;  ///< 0 a hero, otherwise a monster
  int rightRoleType = 0;
  int leftPos = 2;  ///< formation slot, 1 to 6
  int rightPos = 2;
  std::vector<int> skillList;  ///< the left role's skills, its normal attack first
  int skillIdx = 0;            ///< the skill of the next attack
  int atkIdx = 0;              ///< blows of the current attack already landed
  TestAttack attack;
  int rightPursue = 0;  ///< the right role's pursue state now
};
BattleDisplayState& battleDisplayState();

/// A development scene for the battle's display objects without a battle: two typed roles, any of the left one's
/// movements, any of its skills against the right one with a chosen outcome, and buffs, heals and effects.
class BattleDisplayTest : public ViewScene {
 public:
  static BattleDisplayTest* create() { return engine::make<BattleDisplayTest>(); }
  ~BattleDisplayTest() override;
  bool init() override;
  void onExit() override;
  void handlerButton(lumo::Widget* button, lumo::TouchType type) override;

  BattleDO* getLeft() const { return left_; }
  BattleDO* getRight() const { return right_; }

 private:
  void load();
  void handlerLoad(float progress);
  void attack();
  void onAttackRhythm(const std::string& event);
  void play(int action) const;
  void chooseSkill(int number);
  static void recover(BattleDO* role, int z);
  int typedBuff() const;

  WeakHandle<BattleDO> left_;
  WeakHandle<BattleDO> right_;
  std::vector<std::string> held_;  ///< armatures this scene has loaded, given back when it goes
};

}  // namespace velmora
