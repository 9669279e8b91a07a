// What a display object shows when something happens to its role outside its own queue.
#include <cmath>
#include <vector>

#include "Classes/app/armature/ArmatureUtil.h"
#include "Classes/base/Actions.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/effect/DamageBubble.h"
#include "Classes/battle/display/effect/RoleBar.h"
#include "Classes/battle/display/effect/RoleBubble.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "engine/armature/Armature.h"
#include "engine/core/Services.h"

namespace velmora {
namespace {

using engine::Vec2;

// Each of the two buff containers has its own timer, and its key is the only handle for stopping
// it, so restartBuffCycle and clearBuff must use the same strings.
constexpr char kTopCycleKey[] = "BattleDO_schedule_top_buff_repeat";
constexpr char kBottomCycleKey[] = "BattleDO_schedule_bottom_buff_repeat";
constexpr float kCycleSeconds = 2;
// Height above the top edge of the window at which a launched role counts as out of sight.
constexpr float kAboveWindow = 200;
constexpr int kLaunchSpeed = 2000;
/// The design width that a knock-back is measured against.
constexpr float kDesignWidth = 640;

// Read afresh on each call instead of being kept, because the window can change size during a
// battle.
engine::Size reactionWindow() { return engine::director().getWinSize(); }

/// A float type of 1 keeps a floating role in place: it is never thrown about.
int floatTypeOf(uint32_t attackerDisplayId) {
  // An attacker without a row counts as type 0, so a floating role hit by it is thrown about as
  // usual.
  const RoledisplayCfg* row = cfgRow<RoledisplayCfg>(static_cast<int>(attackerDisplayId));
  return row ? row->getFloat_atk_type() : 0;
}

float distanceBetween(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

/// A container's effects in drawing order, which is the order that their numbers and the cycle follow. A change of
/// drawing order is only applied when the children are next walked in that order, so they are walked so here.
std::vector<engine::Node*> effectsOf(engine::Node* container) {
  // The copy lets callers change drawing orders while looping over the effects without disturbing
  // the walk itself.
  std::vector<engine::Node*> effects;
  container->forEachChild([&effects](engine::Node* child) { effects.push_back(child); });
  return effects;
}

}  // namespace

// Hits and bubbles.

void BattleDO::beenAtk(uint32_t attackerDisplayId, uint32_t skillId) {
  // The figure's movement runs as the main sequence while the hit effect runs on its own node, so
  // the two play side by side.
  ActionList list;
  pushAnim(list, RoleAction::BeenAttack, -1);
  pushAnim(list, RoleAction::Standby, 0);
  runMainAction(list);

  std::string effect;
  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(skillId));
  // Only a skill of type 0 used by an attacker with weapon 1 or 2 gives an effect. In every other
  // case the name stays empty, which makes playBeenAtkEffect clear whatever an earlier hit left
  // showing.
  if (skill && skill->getType() == 0) {
    const RoledisplayCfg* attacker = cfgRow<RoledisplayCfg>(static_cast<int>(attackerDisplayId));
    const int weapon = attacker ? attacker->getWeapon() : 0;
    if (weapon == 1) effect = "BeenAttack1";
    if (weapon == 2) effect = "BeenAttack2";
  }
  playBeenAtkEffect(effect);
}

void BattleDO::playBeenAtkEffect(const std::string& effect) {
  // An empty name is the request to clear the effect. Its actions are stopped as well as its
  // animation, so that a sequence left from an earlier hit does nothing more to it.
  if (effect.empty()) {
    beenAtkEffect_->getAnimation()->stop();
    beenAtkEffect_->setVisible(false);
    beenAtkEffect_->stopAllActions();
    return;
  }
  ActionList list;
  pushAnim(list, beenAtkEffect_, effect, -1, false);
  // The hiding is asked for here, at the end of the whole sequence, which is why pushAnim above is
  // told not to hide.
  runNodeAction(list, beenAtkEffect_, true);
}

// Only the effect and a bubble are started. The main sequence is left alone, so healing does not
// interrupt what the figure is doing.
void BattleDO::cure(int amount) {
  playBeenAtkEffect("BeenCure");
  bubble(3, amount);
}

void BattleDO::dodge() {
  // Own roles step to the left and the others to the right, the same directions as in a
  // knock-back. An own role with its home at (200, 300) goes to (150, 350), waits 0.4 seconds and
  // returns. Both points are taken from the home, so a dodge begun elsewhere still ends there.
  const float away = side_ == BattleSide::Own ? -50.0F : 50.0F;
  ActionList list{act::call([this] { bubble(1, 0); })};
  pushMoveWithDuration(list, {originPosition_.x + away, originPosition_.y + 50}, 0.07F, 1);
  pushDelay(list, 0.4F);
  pushMoveWithDuration(list, originPosition_, 0.07F, 1);
  runMainAction(list);
}

void BattleDO::bubbleDamage(int value, bool critical) { damageBubble_->bubble(value, critical); }

void BattleDO::bubble(int type, int value) { roleBubble_->bubble(static_cast<EnumBubbleType>(type), value); }

void BattleDO::getSp(int amount) { bubble(2, amount); }

void BattleDO::actAndStandby(RoleAction action) {
  ActionList list;
  pushAnim(list, action, -1);
  // Standby is not queued a second time when it is itself the requested action.
  if (action != RoleAction::Standby) pushAnim(list, RoleAction::Standby, 0);
  runMainAction(list);
}

void BattleDO::actAndStandby(const std::string& movement) {
  ActionList list;
  pushAnim(list, movement, -1);
  if (movement != movementNameOf(RoleAction::Standby)) pushAnim(list, RoleAction::Standby, 0);
  runMainAction(list);
}

// Pursuit.

void BattleDO::appendLaunch(ActionList& list) {
  // The figure goes straight up over its home column until it is 200 points above the window. The
  // move is given a speed, unlike the drop, which is given a fixed time.
  pushAnim(list, RoleAction::Jump1, 0);
  pushMove(list, {originPosition_.x, reactionWindow().height + kAboveWindow}, kLaunchSpeed, 0.5F);
}

void BattleDO::appendDrop(ActionList& list) {
  pushAnim(list, RoleAction::Jump3, 0);
  pushMoveWithDuration(list, originPosition_, 0.2F, 1.5F);
}

void BattleDO::appendZoom(ActionList& list, float scale) {
  // The zoom is wrapped in a call so that it happens when the sequence reaches this step. A direct
  // call would zoom while the list is still being built.
  list.push_back(act::call([this, scale] { battleZoom(scale); }));
}

void BattleDO::appendStigma(ActionList& list, bool on) {
  list.push_back(act::call([this, on] { switchStigmaEffect(on); }));
}

// Appends the way out of the old state and then the way into the next one; the caller runs the
// list. With `ends` false the role is left in the new state for the following hits, and with
// `ends` true it is brought back to standby.
void BattleDO::attachPursue(ActionList& list, uint32_t attackerDisplayId, PursueStatus old, PursueStatus next,
                            bool ends) {
  const int floatType = floatTypeOf(attackerDisplayId);
  // Float is the only old state that needs a landing, since it leaves the figure away from its
  // home and the field zoomed. Type 1 puts it home in no time, while the others throw it up once
  // more, drop it and let it play the lying movements.
  if (old == PursueStatus::Float) {
    if (floatType == 1) {
      pushAnim(list, RoleAction::Lying1, 0);
      pushMoveWithDuration(list, originPosition_, 0, 1);
      appendZoom(list, 1);
    } else {
      appendZoom(list, 1);
      appendLaunch(list);
      appendDrop(list);
      pushAnim(list, RoleAction::Lying1, -1);
      pushAnim(list, RoleAction::Lying4, -1);
    }
  }
  // Done whatever the old state was, because switching off a brand that is not shown changes
  // nothing visible. It comes before the switch so that a new brand is turned on after it.
  appendStigma(list, false);

  const float height = reactionWindow().height;
  switch (next) {
    case PursueStatus::Float: {
      appendZoom(list, BattleScene::floatZoom(reactionWindow()));
      pushAnim(list, RoleAction::Jump1, 0);
      // The time is the distance from the home divided by the launch speed. With a window 960 high
      // and a home at y 360 it is (960 + 200 - 360) / 2000 = 0.4 seconds.
      pushMoveWithDuration(list, {originPosition_.x, height + kAboveWindow},
                           (height + kAboveWindow - originPosition_.y) / kLaunchSpeed, 0.6F);
      // The zoom stays on too. It is undone by a later attachPursue or cancelPursue that is given
      // Float as the old state.
      if (!ends) return;  // it stays above the window
      appendZoom(list, 1);
      pushAnim(list, RoleAction::Jump3, 0);
      pushMoveWithDuration(list, originPosition_, 0.15F, 1.5F);
      pushAnim(list, RoleAction::Lying1, -1);
      pushAnim(list, RoleAction::Lying4, -1);
      break;
    }
    case PursueStatus::Falling:
      pushAnim(list, RoleAction::Lying1, 0.6F);
      pushAnim(list, RoleAction::Lying2, 0.6F);
      break;
    case PursueStatus::Repulse: {
      const float width = reactionWindow().width;
      // The knock-back ends as if the window edge lay at a fixed place for the design width. At
      // width 640, g is 320: an own role flies to x -320 and another to 960, with pans of 380 and
      // -380. At width 800, g is 240, giving -240 and 1040 with pans of 300 and -300.
      const float g = kDesignWidth - width / 2;
      const bool own = side_ == BattleSide::Own;
      const Vec2 far{own ? -g : width + g, originPosition_.y};
      const Vec2 pan{own ? g + 60 : -60 - g, 0};
      const float seconds = distanceBetween(originPosition_, far) / kRushSpeed;
      // The pan has the opposite sign to the flight, so the field shifts to follow the figure. It
      // must be paired with recoveryBattleMove below, or the field would stay shifted.
      list.push_back(act::call([this, pan] { battleMove(pan); }));
      pushAnim(list, RoleAction::Retreat1, 0);
      pushMoveWithDuration(list, far, seconds, 1);
      pushAnim(list, RoleAction::Retreat2, 0.5F);
      list.push_back(act::call([this] { recoveryBattleMove(); }));
      pushAnim(list, RoleAction::Retreat3, 0);
      pushMoveWithDuration(list, originPosition_, seconds, 1);
      // The figure is home again by now, so it stands by even when `ends` is false; a knock-back
      // leaves no lasting pose.
      pushAnim(list, RoleAction::Standby, 0);
      break;
    }
    case PursueStatus::Disabling: pushAnim(list, RoleAction::Disabled1, 1); break;
    case PursueStatus::Brand:
      pushAnim(list, RoleAction::Standby, 0);
      appendStigma(list, true);
      pushDelay(list, 1);
      // The mark stays lit until a later attachPursue or cancelPursue turns it off.
      if (!ends) return;  // the brand stays
      appendStigma(list, false);
      break;
    default: break;
  }
  // Without `ends`, Falling and Disabling stop in their last pose, which is the one the next
  // pursuing hit starts from.
  if (ends) pushAnim(list, RoleAction::Standby, 0);
}

// Clears only what outlasts a sequence: the brand's mark, or the height and zoom of a float. The
// other states add nothing to the list. With `death` true a floating role still comes down, but
// the getting up and the pause are left out because the death movement follows.
void BattleDO::cancelPursue(ActionList& list, uint32_t attackerDisplayId, PursueStatus status, bool death) {
  if (status == PursueStatus::Brand) {
    appendStigma(list, false);
  } else if (status == PursueStatus::Float) {
    if (floatTypeOf(attackerDisplayId) == 1) {
      pushMoveWithDuration(list, originPosition_, 0, 1);
      appendZoom(list, 1);
      if (!death) pushDelay(list, 0.2F);
    } else {
      appendLaunch(list);
      appendDrop(list);
      appendZoom(list, 1);
      if (!death) {
        pushAnim(list, RoleAction::Lying1, -1);
        pushAnim(list, RoleAction::Lying4, -1);
        pushDelay(list, 0.2F);
      }
    }
  }
}

// Passing None as the old state skips the landing, as the role was not under pursuit before this
// blow.
void BattleDO::beenAtkToNewPursue(uint32_t attackerDisplayId, PursueStatus status, bool ends) {
  ActionList list;
  attachPursue(list, attackerDisplayId, PursueStatus::None, status, ends);
  runMainAction(list);
}

void BattleDO::beenPursueAtk(uint32_t attackerDisplayId, PursueStatus status, bool lastHit) {
  // Both tables are indexed by the numeric value of PursueStatus, so a change to that enum must be
  // matched here. Entry 0 is a filler that the range check below keeps from being used.
  static constexpr RoleAction kHitIn[] = {RoleAction::None,       RoleAction::Jump2,      RoleAction::Lying3,
                                          RoleAction::BeenAttack, RoleAction::BeenAttack, RoleAction::BeenAttack};
  static constexpr RoleAction kRestIn[] = {RoleAction::None,    RoleAction::Jump3,     RoleAction::Lying2,
                                           RoleAction::Standby, RoleAction::Disabled1, RoleAction::Standby};
  const int index = static_cast<int>(status);
  // For a status outside the tables nothing is run, so the current sequence goes on undisturbed.
  if (index < 1 || index > 5) return;
  // A steady role is floating but must not be thrown about, so it gets no hit movement; between
  // hits it only takes the resting one.
  const bool steady = status == PursueStatus::Float && floatTypeOf(attackerDisplayId) == 1;
  ActionList list;
  if (!steady) pushAnim(list, kHitIn[index], -1);
  if (lastHit) {
    // The figure is set down first so that it lies on the ground and not in the air. cancelPursue
    // then repeats the instant move, which has no effect by now, and resets the zoom.
    if (steady) {
      pushMoveWithDuration(list, originPosition_, 0, 1);
      pushAnim(list, RoleAction::Lying1, -1);
      pushAnim(list, RoleAction::Lying4, -1);
    }
    cancelPursue(list, attackerDisplayId, status, false);
    pushAnim(list, RoleAction::Standby, 0);
  } else {
    pushAnim(list, kRestIn[index], 0);
  }
  runMainAction(list);
}

void BattleDO::beenPursueAtkToNewPursue(uint32_t attackerDisplayId, PursueStatus status, PursueStatus next, bool ends) {
  ActionList list;
  // The hit in the air has to come before attachPursue, whose first steps already bring the
  // floating role down.
  if (status == PursueStatus::Float && floatTypeOf(attackerDisplayId) == 0) pushAnim(list, RoleAction::Jump2, -1);
  attachPursue(list, attackerDisplayId, status, next, ends);
  runMainAction(list);
}

void BattleDO::appendDeath(ActionList& list, bool gold) {
  // Hiding is a step of the sequence, so bars and buffs remain in view while a floating role is
  // still coming down and vanish just before the death movement.
  list.push_back(act::call([this] { hideEffectsForDeath(); }));
  // The zero wait lets the gold-ball effect play together with the death movement.
  if (gold) pushAnim(list, goldballDieEffect_, "GoldballDie", 0, false);
  pushAnim(list, RoleAction::Die, -1);
}

void BattleDO::beenPursueAtkToDeath(uint32_t attackerDisplayId, PursueStatus status, bool gold) {
  ActionList list;
  if (status == PursueStatus::Float && floatTypeOf(attackerDisplayId) == 0) pushAnim(list, RoleAction::Jump2, -1);
  cancelPursue(list, attackerDisplayId, status, true);
  appendDeath(list, gold);
  runMainAction(list);
  // Set as soon as the death is started, not when it is over. From here on die() returns at once,
  // so a second notice does not restart the sequence.
  removeWhenIdle_ = true;
}

// Leaves the figure 180 points above its home with no standby after it. A later sequence has to
// bring it down.
void BattleDO::jumpDownMiddle() {
  ActionList list;
  pushAnim(list, RoleAction::Jump3, 0);
  pushMoveWithDuration(list, {originPosition_.x, originPosition_.y + 180}, 0.15F, 1.3F);
  runMainAction(list);
}

// Death.

void BattleDO::hideEffectsForDeath() {
  // The bubbles and the gold-ball effect are not in this list, because they may still have to show
  // during the death. The casts give the list a single element type.
  for (engine::Node* node : {topBuffContainer_, bottomBuffContainer_, guardFireContainer_, guardCircleContainer_,
                             actionEffectContainer_, static_cast<engine::Node*>(hpBar_),
                             static_cast<engine::Node*>(spBar_), static_cast<engine::Node*>(stigmaEffect_)}) {
    node->setVisible(false);
  }
}

void BattleDO::die(bool gold) {
  if (removeWhenIdle_) return;
  ActionList list;
  appendDeath(list, gold);
  runMainAction(list);
  removeWhenIdle_ = true;
}

// Buffs.

void BattleDO::restackBuffs(engine::Node* container, bool hide) const {
  // The numbers must run from 1 without gaps, since cycleBuffs uses a drawing order as a position
  // among the children.
  int z = 0;
  for (engine::Node* child : effectsOf(container)) {
    if (hide) child->setVisible(false);
    child->setLocalZOrder(++z);
  }
}

// Records the status, puts its effect on top of its container, restarts the cycle and then shows
// the bubble and hit movement if the row asks for them. An unknown status changes nothing.
void BattleDO::showBuff(uint32_t statusId, int moment, int value) {
  const SkillStatusCfg* row = cfgRow<SkillStatusCfg>(static_cast<int>(statusId));
  if (!row) return;
  // The list holds each status once, however often it is shown, and also holds those that have no
  // effect to draw.
  if (std::ranges::find(shownBuffs_, static_cast<int>(statusId)) == shownBuffs_.end()) {
    shownBuffs_.push_back(static_cast<int>(statusId));
  }
  const std::string& file = row->getRes_file();
  const std::string& movement = row->getRes();
  if (!file.empty() && !movement.empty() && ArmatureUtil::isContainMovementId(file, movement)) {
    engine::Node* container = row->getEffect_pos() == 1 ? topBuffContainer_ : bottomBuffContainer_;
    // The status id serves as the tag, so a status shown again reuses its effect instead of adding
    // a second one.
    auto* effect = dynamic_cast<engine::Armature*>(container->getChildByTag(static_cast<int>(statusId)));
    if (!effect) {
      effect = engine::Armature::create(file);
      effect->setTag(static_cast<int>(statusId));
      container->addChild(effect);
      effect->getAnimation()->setMovementEventCallback(
          [this](engine::Armature* armature, engine::MovementEventType type, const std::string& name) {
            handlerAvatarArmature(armature, type, name);
          });
    }
    // The others are hidden and numbered from 1, and this effect gets the highest number. With
    // three effects they become 1 and 2 and this one 3. As none is left visible, the cycle
    // restarted below begins with the highest, so the newest status is seen at once.
    int z = 0;
    for (engine::Node* child : effectsOf(container)) {
      if (child == effect) continue;
      child->setVisible(false);
      child->setLocalZOrder(++z);
    }
    effect->setLocalZOrder(static_cast<int>(container->getChildrenCount()));
    effect->setVisible(false);
    effect->getAnimation()->play(movement);
  }
  restartBuffCycle(row->getEffect_pos() != 0);
  // The bubble belongs to one moment of the status. The row also decides whether it carries the
  // amount; otherwise it is given 0.
  if (!row->getBubble_tag().empty() && moment == row->getBubble_condition()) {
    roleBubble_->bubble(row->getBubble_tag(), row->getEffect_num() >= 1 ? value : 0);
  }
  // This replaces the main sequence, so at moment 2 the figure breaks off what it was playing.
  if (moment == 2 && row->getBeen_attack() != 0) actAndStandby(movementNameOf(RoleAction::BeenAttack).data());
}

void BattleDO::hideBuff(uint32_t statusId) {
  const SkillStatusCfg* row = cfgRow<SkillStatusCfg>(static_cast<int>(statusId));
  if (!row) return;
  std::erase(shownBuffs_, static_cast<int>(statusId));
  engine::Node* container = row->getEffect_pos() == 1 ? topBuffContainer_ : bottomBuffContainer_;
  container->removeChildByTag(static_cast<int>(statusId));
  // Closes the gap left by the removed effect: with 1, 2 and 3, removing 2 leaves 1 and 2. Hiding
  // them all makes the restarted cycle begin from the highest.
  restackBuffs(container, true);
  restartBuffCycle(row->getEffect_pos() != 0);
}

void BattleDO::clearBuff() {
  shownBuffs_.clear();
  topBuffContainer_->removeAllChildren();
  bottomBuffContainer_->removeAllChildren();
  // The timers are stopped as well, as they have nothing left to show. The next showBuff starts
  // the one it needs again.
  engine::scheduler().unschedule(this, kTopCycleKey);
  engine::scheduler().unschedule(this, kBottomCycleKey);
}

void BattleDO::restartBuffCycle(bool top) {
  const char* key = top ? kTopCycleKey : kBottomCycleKey;
  // The old timer goes first, so the effect shown by the immediate step below stays for a full two
  // seconds before the next change.
  engine::scheduler().unschedule(this, key);
  if (top) {
    foreachShowTopBuff(0);
  } else {
    foreachShowBottomBuff(0);
  }
  engine::scheduler().schedule(this, key, kCycleSeconds, [this, top](float seconds) {
    if (top) {
      foreachShowTopBuff(seconds);
    } else {
      foreachShowBottomBuff(seconds);
    }
  });
}

void BattleDO::foreachShowTopBuff(float /*seconds*/) { cycleBuffs(topBuffContainer_); }

void BattleDO::foreachShowBottomBuff(float /*seconds*/) { cycleBuffs(bottomBuffContainer_); }

void BattleDO::cycleBuffs(engine::Node* container) {
  // An effect shown again has just been given the last place, so the order is read afresh.
  const std::vector<engine::Node*> children = effectsOf(container);
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  // Goes down through the numbers and wraps round: with three effects, none visible gives 3, then
  // 2, then 1, and after 1 the value 0 becomes 3 again. A single effect is hidden and shown again
  // within the same call, so it stays in view.
  int k = count;
  for (engine::Node* child : children) {
    if (child->isVisible()) {
      child->setVisible(false);
      k = child->getLocalZOrder() - 1;
      break;
    }
  }
  if (k < 1) k = count;
  // The limit keeps the index inside the list if a drawing order is ever higher than the number of
  // children.
  children.at(static_cast<size_t>(std::min(k, count) - 1))->setVisible(true);
}

// State effects.

void BattleDO::showGuardEffect(int level) {
  if (level != 0) {
    guardFire_->getAnimation()->play("Fire");
    // The level picks the circle's movement, so level 2 plays "Circle2"; the fire is the same at
    // every level.
    guardCircle_->getAnimation()->play("Circle" + std::to_string(level));
  } else {
    guardFire_->getAnimation()->stop();
    guardCircle_->getAnimation()->stop();
  }
  guardFire_->setVisible(level > 0);
  guardCircle_->setVisible(level > 0);
}

void BattleDO::switchAngryEffect(bool on) {
  // The flag is kept apart from the visibility, because death hides the effect's container without
  // ending the angry state.
  angryOn_ = on;
  actionEffect_->setVisible(on);
  if (on) {
    actionEffect_->getAnimation()->play("AngryReady");
  } else {
    actionEffect_->getAnimation()->stop();
  }
}

// May be called with false when no mark is showing, as attachPursue does on each new state.
void BattleDO::switchStigmaEffect(bool on) {
  stigmaEffect_->setVisible(on);
  if (on) {
    stigmaEffect_->getAnimation()->play("Stigma");
  } else {
    stigmaEffect_->getAnimation()->stop();
  }
}

}  // namespace velmora
