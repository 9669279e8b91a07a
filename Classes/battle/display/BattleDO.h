#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/display/BattleAvatar.h"
#include "engine/base/Geometry.h"

namespace engine {
class Action;
}

namespace velmora {

class BattleRole;
class BattleScene;
class DamageBubble;
class RoleBar;
class RoleBubble;
class SpellSkillBubble;

/// One queued action of a display object. Only an attack (type 10) uses the name.
struct DOActionData {
  int type = 0;
  std::vector<int> params;
  std::string name;
};

/// The picture of one battle role on the field: its fighter, bars, bubbles and effects. It never changes the battle;
/// the display queue player tells it what happened. Queued actions play one after another and say at once how long
/// they will take; reactions to other roles' blows replace what is playing, and the queue then goes on.
class BattleDO : public BattleAvatar {
 public:
  enum ActionKind : int {
    kEnter = 0,
    kStandby = 1,
    kRush = 2,  ///< [skill id, target side, target slot, 1 facing the target or 0]
    kGoBack = 3,
    kNothing = 4,
    kPreSpell = 5,
    kPrePursue = 6,
    kSkillBubble = 7,  ///< [skill id]
    kGuard = 8,        ///< [guard level]
    kAngry = 9,        ///< [1 on, 0 off]
    kAttack = 10,      ///< the movement is the name
    kDelay = 11,       ///< [hundredths of a second]
    kZOrder = 12,      ///< [z]
    kDie = 13,         ///< [1 for a gold-ball enemy]
    kShowBuff = 14,    ///< [status id, moment, value]
    kHideBuff = 15,    ///< [status id]
    kBubble = 16,      ///< [bubble type, value]
  };
  using ActionList = std::vector<engine::Action*>;
  using Callback = std::function<void(const std::string&)>;

  static BattleDO* create();
  static BattleDO* create(uint32_t cid, EnumRoleType type, BattleSide side, int slot, bool showBars);
  ~BattleDO() override;

  using BattleAvatar::load;
  bool load(uint32_t cid, EnumRoleType type, BattleSide side, int slot, bool showBars);
  void setSoul(BattleRole* role) { soul_ = role; }
  BattleRole* getSoul() const { return soul_; }
  void setScene(BattleScene* scene) { scene_ = scene; }
  BattleScene* getScene() const { return scene_; }
  void setAttackRhythmCallback(Callback callback) { attackRhythmCallback_ = std::move(callback); }
  void setAttackCompleteCallback(Callback callback) { attackCompleteCallback_ = std::move(callback); }

  // The queue.

  float pushAction(const DOActionData& record);
  float forceAction(const DOActionData& record);
  void clearAction();
  void setActing(bool acting) { acting_ = acting; }
  bool isActing() const { return acting_; }
  size_t getQueueLength() const { return actionQueue_.size(); }
  void exeAction(const DOActionData& record);
  void handlerActionComplete();
  /// What `pushAction` answers for the record.
  float durationOf(const DOActionData& record);

  // The queued actions, and how long each takes.

  void enterIn();
  float enterInDuration();
  void standby();
  float standbyDuration() { return 0; }
  void rush(uint32_t skillId, BattleSide side, int slot, bool facing);
  float rushDuration(uint32_t skillId, BattleSide side, int slot);
  void goback();
  float gobackDuration();
  void preSpellAttack();
  float preSpellAttackDuration() { return kCueSeconds; }
  void prePursueAttack();
  float prePursueAttackDuration() { return kCueSeconds; }
  void showSkillBubble(uint32_t skillId);
  float showSkillBubbleDuration(uint32_t /*skillId*/) { return kCueSeconds; }
  void showGuardEffectInQueue(int level);
  float showGuardEffectInQueueDuration(int /*level*/) { return 0; }
  void switchAngryEffectInQueue(bool on);
  float switchAngryEffectInQueueDuration(bool /*on*/) { return 0; }
  void attack(const std::string& movement);
  float attackDuration(const std::string& movement);
  void delay(int hundredths);
  void changeZOrder(int z);
  void dieInQueue(bool gold);
  float dieInQueueDuration() { return 0; }
  void showBuffInQueue(uint32_t statusId, int moment, int value);
  float showBuffInQueueDuration(uint32_t statusId, int moment);
  void hideBuffInQueue(uint32_t statusId);
  float hideBuffInQueueDuration(uint32_t /*statusId*/) { return 0; }
  void bubbleInQueue(int type, int value);
  float bubbleInQueueDuration(int /*type*/) { return 0; }

  // Building blocks of a sequence.

  void pushAnim(ActionList& list, RoleAction action, float wait);
  void pushAnim(ActionList& list, const std::string& movement, float wait);
  void pushAnim(ActionList& list, engine::Armature* effect, const std::string& movement, float wait, bool hideAfter);
  void pushMove(ActionList& list, engine::Vec2 point, int speed, float rate);
  void pushMoveWithDuration(ActionList& list, engine::Vec2 point, float seconds, float rate);
  void pushDelay(ActionList& list, float seconds);
  void pushChangeZOrder(ActionList& list, int z);
  void pushCompleteCall(ActionList& /*list*/) {}
  void runMainAction(ActionList& list);
  void runNodeAction(ActionList& list, engine::Node* node, bool hideAtEnd);
  float getAnimDuration(RoleAction action, float wait);
  float getAnimDuration(const std::string& movement, float wait);
  float getMoveDuration(engine::Vec2 point, int speed) const;
  engine::Vec2 getTargetPos(uint32_t skillId, BattleSide side, int slot) const;
  int getTargetZOrder(uint32_t skillId, BattleSide side, int slot) const;

  // Bars and containers.

  void updateAttr(float hpRatio, float spRatio);
  void updateAttrBySoul();
  void switchAttrBar(bool on);
  void switchBuffContainer(bool on);
  void switchGuardContainer(bool on);
  void switchActionEffectContainer(bool on);
  void fadeIn(float /*seconds*/) { setVisible(true); }
  void fadeOut(float /*seconds*/) { setVisible(false); }

  // Asking the scene to move the field.

  void battleZoom(float scale);
  void battleMove(engine::Vec2 offset);
  void recoveryBattleMove();

  // Reactions to what others do.

  void beenAtk(uint32_t attackerDisplayId, uint32_t skillId);
  void playBeenAtkEffect(const std::string& effect);
  void cure(int amount);
  void dodge();
  void bubbleDamage(int value, bool critical);
  void bubble(int type, int value);
  void getSp(int amount);
  void actAndStandby(RoleAction action);
  void actAndStandby(const std::string& movement);

  void beenAtkToNewPursue(uint32_t attackerDisplayId, PursueStatus status, bool ends);
  void beenPursueAtk(uint32_t attackerDisplayId, PursueStatus status, bool lastHit);
  void beenPursueAtkToNewPursue(uint32_t attackerDisplayId, PursueStatus status, PursueStatus next, bool ends);
  void beenPursueAtkToDeath(uint32_t attackerDisplayId, PursueStatus status, bool gold);
  void attachPursue(ActionList& list, uint32_t attackerDisplayId, PursueStatus old, PursueStatus next, bool ends);
  void cancelPursue(ActionList& list, uint32_t attackerDisplayId, PursueStatus status, bool death);
  void jumpDownMiddle();

  void die(bool gold);

  void showBuff(uint32_t statusId, int moment, int value);
  void hideBuff(uint32_t statusId);
  void clearBuff();
  void foreachShowTopBuff(float seconds);
  void foreachShowBottomBuff(float seconds);
  const std::vector<int>& getShownBuffs() const { return shownBuffs_; }

  void showGuardEffect(int level);
  void switchAngryEffect(bool on);
  void switchStigmaEffect(bool on);

  void handlerAvatarFrameEvent(engine::Bone* bone, const std::string& event, int eventFrame, int currentFrame) override;
  void handlerAvatarArmature(engine::Armature* armature, engine::MovementEventType type,
                             const std::string& movement) override;

  /// Takes the home of its slot in the window as it is now. `stoodAt` is where the figure stood before the window
  /// changed: it keeps its step from its home, wherever an action had taken it, and the moves under way or planned go
  /// on from the new home as they would have from the old.
  void followWindow(engine::Vec2 stoodAt);

  engine::Vec2 getOriginPosition() const { return originPosition_; }
  int getSlot() const { return position_; }
  int getOriginZOrder() const { return originZOrder_; }
  bool isRemoveWhenIdle() const { return removeWhenIdle_; }
  bool isAngryOn() const { return angryOn_; }
  RoleBar* getHpBar() const { return hpBar_; }
  RoleBar* getSpBar() const { return spBar_; }
  engine::Node* getTopBuffContainer() const { return topBuffContainer_; }
  engine::Node* getBottomBuffContainer() const { return bottomBuffContainer_; }
  engine::Armature* getGuardCircle() const { return guardCircle_; }
  engine::Armature* getGuardFire() const { return guardFire_; }
  engine::Armature* getActionEffect() const { return actionEffect_; }
  engine::Armature* getStigmaEffect() const { return stigmaEffect_; }
  engine::Armature* getBeenAtkEffect() const { return beenAtkEffect_; }

  /// The tag of the main sequence.
  static constexpr int kMainActionTag = 99991;
  /// A rush and a return run this many points a second.
  static constexpr int kRushSpeed = 4000;

 private:
  static constexpr float kCueSeconds = 0.1F;

  void buildChildren();
  engine::Armature* addEffect(const char* name, int z, engine::Node* parent = nullptr);
  void hideEffectsForDeath();
  void showAfterReturn();
  void appendLaunch(ActionList& list);
  void appendDrop(ActionList& list);
  void appendZoom(ActionList& list, float scale);
  void appendStigma(ActionList& list, bool on);
  void appendDeath(ActionList& list, bool gold);
  /// Numbers the container's effects 1, 2, 3 … in child order, hiding them too when asked.
  void restackBuffs(engine::Node* container, bool hide) const;
  void restartBuffCycle(bool top);
  void cycleBuffs(engine::Node* container);

  engine::Vec2 originPosition_;
  int position_ = 0;
  int originZOrder_ = 1;
  BattleRole* soul_ = nullptr;
  std::deque<DOActionData> actionQueue_;
  engine::Armature* stigmaEffect_ = nullptr;
  engine::Armature* beenAtkEffect_ = nullptr;
  engine::Armature* actionEffect_ = nullptr;
  engine::Node* actionEffectContainer_ = nullptr;
  engine::Armature* guardFire_ = nullptr;
  engine::Armature* guardCircle_ = nullptr;
  engine::Armature* goldballDieEffect_ = nullptr;
  RoleBar* hpBar_ = nullptr;
  RoleBar* spBar_ = nullptr;
  SpellSkillBubble* skillBubble_ = nullptr;
  engine::Node* guardFireContainer_ = nullptr;
  engine::Node* guardCircleContainer_ = nullptr;
  RoleBubble* roleBubble_ = nullptr;
  DamageBubble* damageBubble_ = nullptr;
  engine::Node* topBuffContainer_ = nullptr;
  engine::Node* bottomBuffContainer_ = nullptr;
  BattleScene* scene_ = nullptr;
  bool acting_ = false;
  bool removeWhenIdle_ = false;
  bool showBars_ = true;
  Callback attackRhythmCallback_;
  Callback attackCompleteCallback_;
  bool angryOn_ = false;
  std::vector<int> shownBuffs_;
};

}  // namespace velmora
