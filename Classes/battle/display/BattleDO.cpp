/*
 * Plays what happens to one fighter as a queue of records, one at a time. A pushed record starts
 * at once if the figure is idle; its handler builds a list of steps, and runMainAction ends that
 * list with handlerActionComplete, which takes the next record or leaves the figure idle. The
 * length of a record is worked out apart from its playing and returned to whoever pushed it. Bars,
 * bubbles and effects are children made once, grouped in containers that an attack hides and the
 * return home shows again. Frame and movement events of the armatures come back here and go on as
 * sounds and attack callbacks.
 */
#include "Classes/battle/display/BattleDO.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "Classes/app/Sound.h"
#include "Classes/app/armature/ArmatureUtil.h"
#include "Classes/base/Actions.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/effect/DamageBubble.h"
#include "Classes/battle/display/effect/RoleBar.h"
#include "Classes/battle/display/effect/RoleBubble.h"
#include "Classes/battle/display/effect/SpellSkillBubble.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "engine/armature/Armature.h"
#include "engine/core/Services.h"

namespace velmora {
namespace {

using engine::Vec2;

// In points: at this distance from home or nearer, goback sets the figure on its place instead of
// running there.
constexpr float kFarFromHome = 3;
constexpr int kHeadBarLift = 26;
constexpr int kSpBarLift = 20;

// The puppets are drawn about 130 points high for the town, but the columns of a side stand only 82 points apart.
// On the field every figure is shown at this size, with its bars, bubbles and effects, so that a neighbour's head,
// bars and numbers stay clear of it; the figure's own layout and its place on its slot are unchanged.
constexpr float kFieldScale = 0.62F;

// Attack movements whose frame events are hits; the last two extras report only their completion.
constexpr std::array<std::string_view, 10> kRhythmMovements = {
    "Attack",        "Attack_flip",        "Spell_attack",  "Spell_attack_flip", "Pursue_attack", "Pursue_attack_flip",
    "Extra1_attack", "Extra1_attack_flip", "Extra2_attack", "Extra2_attack_flip"};

// The names are compared whole, suffix included, because a flipped figure may be playing the
// "_flip" form.
bool isRhythmMovement(std::string_view movement) {
  return std::ranges::find(kRhythmMovements, movement) != kRhythmMovements.end();
}

// "Spell_attack_flip" gives "Spell_attack"; other names come back as they are. The result points
// into the caller's characters, so it must not outlive them.
std::string_view withoutFlip(std::string_view movement) {
  if (movement.ends_with("_flip")) movement.remove_suffix(5);
  return movement;
}

bool isAttackMovement(std::string_view movement) {
  static constexpr std::array<std::string_view, 7> kAttacks = {
      "Attack", "Extra1_attack", "Extra2_attack", "Extra3_attack", "Extra4_attack", "Spell_attack", "Pursue_attack"};
  return std::ranges::find(kAttacks, withoutFlip(movement)) != kAttacks.end();
}

// A battle that runs faster than normal plays no movement sounds.
bool isQuietPace() { return engine::director().getTimeScale() <= 1.0F; }

void playSound(const std::string& name) {
  if (!name.empty()) Sound::getInstance()->playEffect(name, 1.0F, 0.0F);
}

float distance(Vec2 from, Vec2 to) { return std::hypot(to.x - from.x, to.y - from.y); }

engine::Size windowSize() { return engine::director().getWinSize(); }

// A record may carry fewer params than its handler reads; the ones left out count as 0.
int intParam(const DOActionData& record, size_t index) {
  return index < record.params.size() ? record.params[index] : 0;
}

}  // namespace

BattleDO* BattleDO::create() { return engine::make<BattleDO>(); }

// The result of load is not looked at, so a fighter without a display row still gets its figure.
BattleDO* BattleDO::create(uint32_t cid, EnumRoleType type, BattleSide side, int slot, bool showBars) {
  BattleDO* figure = create();
  if (figure) figure->load(cid, type, side, slot, showBars);
  return figure;
}

BattleDO::~BattleDO() { engine::scheduler().unscheduleAll(this); }

// Building the figure.

bool BattleDO::load(uint32_t cid, EnumRoleType type, BattleSide side, int slot, bool showBars) {
  // A fighter without a display row is drawn without its picture: it still stands in its slot with its bars and
  // effects, so that everything its role goes through has a place to be shown.
  const bool drawn = BattleAvatar::load(cid, type, side);
  originPosition_ = BattleUtil::getOriginPosition(side, slot);
  originZOrder_ = BattleUtil::getOriginZorder(slot);
  setPosition(originPosition_);
  setScale(kFieldScale);
  position_ = slot;
  showBars_ = showBars;
  // Puts the armature above the guard circle at 1 and below the hit effect at 3; buildChildren
  // gives the other layers.
  if (armature_) armature_->setLocalZOrder(2);
  if (!hpBar_) buildChildren();  // a figure that is placed again keeps its bars and effects
  return drawn;
}

// Effects start hidden and are shown when something plays them. With a parent the effect sits at
// the parent's origin and `z` is not used; without one it stands at the middle of the figure's
// foot.
engine::Armature* BattleDO::addEffect(const char* name, int z, engine::Node* parent) {
  engine::Armature* effect = engine::Armature::create(name);
  effect->setVisible(false);
  effect->setPosition(getContentSize().width * 0.5F, 0);
  if (parent) {
    effect->setPosition(0, 0);
    parent->addChild(effect);
  } else {
    addChild(effect, z);
  }
  return effect;
}

// Needs the content size and the side, so it runs after the avatar's load. The z numbers stack the
// parts around the armature at 2: guard circle below it, then hit effect, action effect, guard
// fire, stigma, buffs, bars and, on top, the bubbles. The bars and the directional effects take
// their scale from the side.
void BattleDO::buildChildren() {
  const float middle = getContentSize().width * 0.5F;
  const float height = getContentSize().height;
  const float mirrored = side_ == BattleSide::Own ? -1.0F : 1.0F;
  const auto container = [&](int z, float y) {
    engine::Node* node = engine::Node::create();
    node->setPosition(middle, y);
    addChild(node, z);
    return node;
  };

  guardCircleContainer_ = container(1, 0);
  guardCircle_ = addEffect("guardCircle", 0, guardCircleContainer_);
  goldballDieEffect_ = addEffect("goldballDie", 2);
  beenAtkEffect_ = addEffect("beenAtkEffect", 3);
  beenAtkEffect_->setScaleX(mirrored);
  actionEffectContainer_ = container(4, 0);
  actionEffect_ = addEffect("actionEffect", 0, actionEffectContainer_);
  actionEffect_->setScaleX(-mirrored);
  guardFireContainer_ = container(5, 0);
  guardFire_ = addEffect("guardCircle", 0, guardFireContainer_);
  stigmaEffect_ = addEffect("stigma", 6);
  bottomBuffContainer_ = container(7, 0);
  topBuffContainer_ = container(7, height - 10);

  damageBubble_ = DamageBubble::create(side_);
  damageBubble_->setPosition(middle, 0.9F * height);
  addChild(damageBubble_, 8);
  spBar_ = RoleBar::create(static_cast<RoleBar::Type>(1));
  spBar_->setPosition(middle, height + kSpBarLift);
  spBar_->setVisible(false);
  spBar_->setScaleX(mirrored);
  addChild(spBar_, 8);
  hpBar_ = RoleBar::create(static_cast<RoleBar::Type>(2));
  hpBar_->setPosition(middle, height + kHeadBarLift);
  hpBar_->setVisible(false);
  hpBar_->setScaleX(mirrored);
  addChild(hpBar_, 9);
  roleBubble_ = RoleBubble::create();
  roleBubble_->setPosition(middle, height);
  addChild(roleBubble_, 10);
  skillBubble_ = SpellSkillBubble::create();
  skillBubble_->setPosition(middle, height + 10);
  addChild(skillBubble_, 10);
}

// Shifts the figure by as much as its home has moved, so one that is away from its slot keeps its
// distance from it. Standing at x 400 with a home that goes from 200 to 260, it ends at 460. The
// old home must be read before it is overwritten.
void BattleDO::followWindow(Vec2 stoodAt) {
  const Vec2 home = BattleUtil::getOriginPosition(side_, position_);
  setPosition(stoodAt + (home - originPosition_));
  originPosition_ = home;
}

// The queue.

float BattleDO::pushAction(const DOActionData& record) {
  // Measured before anything starts. The length of a rush is taken from where the figure stands
  // now, even if records ahead of it in the queue will move it first.
  const float seconds = durationOf(record);
  actionQueue_.push_back(record);
  if (!acting_) {
    // The record leaves the queue before it runs, because a handler such as showSkillBubble
    // completes within the call and takes the next record from the front.
    const DOActionData next = std::move(actionQueue_.front());
    actionQueue_.pop_front();
    exeAction(next);
  }
  return seconds;
}

// Drops the running record and those waiting. The figure stays where it was stopped, so the new
// record begins from there.
float BattleDO::forceAction(const DOActionData& record) {
  stopAllActions();
  actionQueue_.clear();
  const float seconds = durationOf(record);
  exeAction(record);
  return seconds;
}

void BattleDO::clearAction() {
  stopAllActions();
  actionQueue_.clear();
  // Stopping the actions also stopped the call that would have ended the record. Without this
  // reset the figure would count as busy, and later records would be queued but not started.
  acting_ = false;
  setPosition(originPosition_);
}

// How long the caller should reckon with for a record, in seconds. Types not listed count as 0
// even when they play something: a death runs its whole movement but reports no time.
float BattleDO::durationOf(const DOActionData& record) {
  switch (record.type) {
    case kEnter: return enterInDuration();
    case kRush:
      return rushDuration(intParam(record, 0), static_cast<BattleSide>(intParam(record, 1)), intParam(record, 2));
    case kGoBack: return gobackDuration();
    case kPreSpell: return preSpellAttackDuration();
    case kPrePursue: return prePursueAttackDuration();
    case kSkillBubble: return showSkillBubbleDuration(intParam(record, 0));
    case kAttack: return attackDuration(record.name);
    // Hundredths of a second: 150 is 1.5 seconds.
    case kDelay: return static_cast<float>(intParam(record, 0)) / 100;
    case kShowBuff: return showBuffInQueueDuration(intParam(record, 0), intParam(record, 1));
    default: return 0;
  }
}

// Every type listed here must reach handlerActionComplete, through runMainAction or directly, or
// the queue stops. The flags are read differently: the rush's facing and the gold death need
// exactly 1, while any value but 0 turns the angry effect on.
void BattleDO::exeAction(const DOActionData& record) {
  acting_ = true;
  switch (record.type) {
    case kEnter: return enterIn();
    case kStandby: return standby();
    case kRush:
      return rush(intParam(record, 0), static_cast<BattleSide>(intParam(record, 1)), intParam(record, 2),
                  intParam(record, 3) == 1);
    case kGoBack: return goback();
    case kPreSpell: return preSpellAttack();
    case kPrePursue: return prePursueAttack();
    case kSkillBubble: return showSkillBubble(intParam(record, 0));
    case kGuard: return showGuardEffectInQueue(intParam(record, 0));
    case kAngry: return switchAngryEffectInQueue(intParam(record, 0) != 0);
    case kAttack: return attack(record.name);
    case kDelay: return delay(intParam(record, 0));
    case kZOrder: return changeZOrder(intParam(record, 0));
    case kDie: return dieInQueue(intParam(record, 0) == 1);
    case kShowBuff: return showBuffInQueue(intParam(record, 0), intParam(record, 1), intParam(record, 2));
    case kHideBuff: return hideBuffInQueue(intParam(record, 0));
    case kBubble: return bubbleInQueue(intParam(record, 0), intParam(record, 1));
    default: acting_ = false;
  }
}

// Adds the completion call to the caller's own list, so a list can be used for one run only.
void BattleDO::runMainAction(ActionList& list) {
  acting_ = true;
  list.push_back(act::call([this] { handlerActionComplete(); }));
  engine::Action* sequence = act::sequence(list);
  sequence->setTag(kMainActionTag);
  // The sequence before is stopped by tag while the new one is not yet running; the other way
  // round, the stop could hit the new one.
  stopActionByTag(kMainActionTag);
  runAction(sequence);
}

// Runs as the last step of a main action, or straight from a handler that has nothing to wait for.
void BattleDO::handlerActionComplete() {
  if (!actionQueue_.empty()) {
    const DOActionData next = std::move(actionQueue_.front());
    actionQueue_.pop_front();
    exeAction(next);
    return;
  }
  acting_ = false;
  // Reached only with an empty queue, so a dying figure first plays whatever was queued behind its
  // death. Removal may free the figure, so nothing may follow it.
  if (removeWhenIdle_) removeFromParent();
}

// Building blocks.

void BattleDO::pushAnim(ActionList& list, RoleAction action, float wait) {
  pushAnim(list, std::string(movementNameOf(action)), wait);
}

// A negative `wait` means the movement's own length, 0 lets the next step begin at once, and a
// positive value is in seconds. The length is looked up while the list is built, but the movement
// starts only when its step comes.
void BattleDO::pushAnim(ActionList& list, const std::string& movement, float wait) {
  list.push_back(act::call([this, movement] { playAnim(movement); }));
  if (wait < 0) wait = getAnimDuration(movement, wait);
  if (wait != 0) list.push_back(act::delay(wait));
}

// Works like the form for the figure's own movements, on an effect armature that is made visible
// first. With a wait of 0, `hideAfter` would hide the effect as soon as it began.
void BattleDO::pushAnim(ActionList& list, engine::Armature* effect, const std::string& movement, float wait,
                        bool hideAfter) {
  list.push_back(act::call([effect, movement] {
    effect->setVisible(true);
    effect->getAnimation()->play(movement);
  }));
  if (wait < 0) {
    const engine::ArmatureData* data = effect->getData();
    wait = data ? ArmatureUtil::getMovementDuration(data->name, movement) : 0;
  }
  if (wait != 0) list.push_back(act::delay(wait));
  if (hideAfter) list.push_back(act::call([effect] { effect->setVisible(false); }));
}

// The time comes from the distance at the moment the list is built, so steps that move the figure
// must not come before this one in the same list.
void BattleDO::pushMove(ActionList& list, Vec2 point, int speed, float rate) {
  pushMoveWithDuration(list, point, getMoveDuration(point, speed), rate);
}

void BattleDO::pushMoveWithDuration(ActionList& list, Vec2 point, float seconds, float rate) {
  // Every point that a figure goes to lies where it does from the homes of the line-up, which a resized window moves
  // all alike: a move that begins in another window than it was planned in goes as far from the new home.
  const Vec2 plannedHome = originPosition_;
  list.push_back(act::easeIn(
      act::moveToLatest(seconds, [this, point, plannedHome] { return point + (originPosition_ - plannedHome); }),
      rate));
}

void BattleDO::pushDelay(ActionList& list, float seconds) { list.push_back(act::delay(seconds)); }

void BattleDO::pushChangeZOrder(ActionList& list, int z) {
  list.push_back(act::call([this, z] { setLocalZOrder(z); }));
}

// For parts with actions of their own, outside the queue. The node's former actions are stopped
// first, so that an old hide cannot cut short what has just been shown again. The list is changed
// by the call.
void BattleDO::runNodeAction(ActionList& list, engine::Node* node, bool hideAtEnd) {
  list.insert(list.begin(), act::show());
  if (hideAtEnd) list.push_back(act::hide());
  node->stopAllActions();
  node->runAction(act::sequence(list));
}

float BattleDO::getAnimDuration(RoleAction action, float wait) {
  return getAnimDuration(std::string(movementNameOf(action)), wait);
}

// A `wait` of 0 or more is handed back as it is. Otherwise the flipped form is chosen by the same
// rule as in playAnim, so that the wait fits the movement that really plays.
float BattleDO::getAnimDuration(const std::string& movement, float wait) {
  if (wait >= 0) return wait;
  const engine::ArmatureData* data = armature_ ? armature_->getData() : nullptr;
  if (!data) return 0;
  std::string chosen = movement;
  if (flip_ && data->findMovement(movement + "_flip")) chosen += "_flip";
  return ArmatureUtil::getMovementDuration(data->name, chosen);
}

// Speed is in points per second: 600 points at a speed of 1200 take 0.5 seconds. A speed of 0 or
// less gives 0 rather than a division by zero.
float BattleDO::getMoveDuration(Vec2 point, int speed) const {
  return speed > 0 ? distance(getPosition(), point) / static_cast<float>(speed) : 0;
}

// Where the figure stands to use a skill on a slot. Distances 0 and 3 keep it at home, 1 and 2
// stop it 130 or 350 points short of the target, and 4 takes it to the middle of the window. The
// offset points away from the target's side: for an enemy at x 700, distance 1 gives 570, and for
// an own fighter at 200 it gives 330.
Vec2 BattleDO::getTargetPos(uint32_t skillId, BattleSide side, int slot) const {
  const StructSkillInfo facts = BattleUtil::getSkillInfo(cid_, skillId, roleType_);
  Vec2 target = BattleUtil::getOriginPosition(side, slot);
  const float away = side == BattleSide::Enemy ? -1.0F : 1.0F;
  switch (facts.distance) {
    case 0:
    case 3: return originPosition_;
    case 1: return {target.x + away * 130, target.y};
    case 2: return {target.x + away * 350, target.y};
    case 4: return {windowSize().width * 0.5F, BattleUtil::getOriginPosition(side, 2).y};
    default: return target;
  }
}

int BattleDO::getTargetZOrder(uint32_t skillId, BattleSide side, int slot) const {
  (void)side;
  const StructSkillInfo facts = BattleUtil::getSkillInfo(cid_, skillId, roleType_);
  // One above the target's row, so that the attacker is drawn over the fighter it has gone up to.
  // A skill used from the middle takes the order of slot 3, whatever the target.
  return BattleUtil::getOriginZorder(facts.distance == 4 ? 3 : slot) + 1;
}

// Queued actions.

void BattleDO::enterIn() {
  ActionList list{act::show()};
  pushAnim(list, RoleAction::JumpIn, -1);
  pushAnim(list, RoleAction::Standby, 0);
  // The bars wait for the jump to end; the standby step before this one takes no time.
  list.push_back(act::call([this] { switchAttrBar(true); }));
  runMainAction(list);
}

float BattleDO::enterInDuration() { return getAnimDuration(RoleAction::JumpIn, -1); }

void BattleDO::standby() {
  ActionList list;
  pushAnim(list, RoleAction::Standby, 0);
  runMainAction(list);
}

void BattleDO::rush(uint32_t skillId, BattleSide side, int slot, bool facing) {
  ActionList list;
  // No wait, so the running movement plays while the figure moves. The z-order changes only on
  // arrival.
  pushAnim(list, facing ? RoleAction::Rush : RoleAction::Back, 0);
  const SkillCfg* skill = cfgRow<SkillCfg>(static_cast<int>(skillId));
  const int reach = skill ? skill->getAttack_distance() : 0;
  // Skills with reach 0 or 3, and ids without a row, are used from the spot: only the movement is
  // started and the record ends.
  if (reach != 0 && reach != 3) {
    pushMove(list, getTargetPos(skillId, side, slot), kRushSpeed, 1);
    pushChangeZOrder(list, getTargetZOrder(skillId, side, slot));
  }
  runMainAction(list);
}

float BattleDO::rushDuration(uint32_t skillId, BattleSide side, int slot) {
  return getMoveDuration(getTargetPos(skillId, side, slot), kRushSpeed);
}

void BattleDO::goback() {
  ActionList list;
  if (distance(getPosition(), originPosition_) > kFarFromHome) {
    pushAnim(list, RoleAction::Back, 0);
    pushMove(list, originPosition_, kRushSpeed, 1);
    pushAnim(list, RoleAction::Jump4, -1);
  } else {
    // Too near for a run, but the small rest is still taken away, so that errors do not add up
    // over many returns.
    setPosition(originPosition_);
  }
  pushChangeZOrder(list, originZOrder_);
  pushAnim(list, RoleAction::Standby, 0);
  // Brings back what attack hid; it comes last, when the figure is home and standing.
  list.push_back(act::call([this] { showAfterReturn(); }));
  runMainAction(list);
}

// Counts the landing and the cue; the run home is not part of it.
float BattleDO::gobackDuration() { return getAnimDuration(RoleAction::Jump4, -1) + kCueSeconds; }

void BattleDO::showAfterReturn() {
  switchAttrBar(true);
  switchBuffContainer(true);
  switchGuardContainer(true);
  switchActionEffectContainer(true);
  // The angry effect is set again from its remembered state, as its container alone does not say
  // whether it was on.
  switchAngryEffect(angryOn_);
}

void BattleDO::preSpellAttack() {
  ActionList list;
  // The record lasts as long as the effect, which is hidden afterwards; the figure's own movement
  // goes on meanwhile.
  pushAnim(list, actionEffect_, "AngryRelease", -1, true);
  runMainAction(list);
}

void BattleDO::prePursueAttack() {
  ActionList list;
  pushAnim(list, actionEffect_, "PursueReady", -1, true);
  runMainAction(list);
}

void BattleDO::showSkillBubble(uint32_t skillId) {
  if (skillBubble_->load(skillId)) skillBubble_->bubble();
  // No main action is run: the bubble plays by itself, and the next record starts within this same
  // call.
  handlerActionComplete();
}

// The effect is set off in a list with a single call, so it keeps its turn among the records but
// does not hold up the next one. The other short handlers for angry, buffs and bubbles work the
// same way.
void BattleDO::showGuardEffectInQueue(int level) {
  ActionList list{act::call([this, level] { showGuardEffect(level); })};
  runMainAction(list);
}

void BattleDO::switchAngryEffectInQueue(bool on) {
  ActionList list{act::call([this, on] { switchAngryEffect(on); })};
  runMainAction(list);
}

// Clears the bars, buffs, guard and action effects out of the way as the movement begins. They
// stay hidden when it ends, so that several attacks can follow each other, until goback shows them
// again.
void BattleDO::attack(const std::string& movement) {
  ActionList list{act::call([this] {
    switchAttrBar(false);
    switchBuffContainer(false);
    switchGuardContainer(false);
    switchActionEffectContainer(false);
  })};
  pushAnim(list, movement, -1);
  runMainAction(list);
}

float BattleDO::attackDuration(const std::string& movement) { return getAnimDuration(movement, -1) + kCueSeconds; }

void BattleDO::delay(int hundredths) {
  ActionList list;
  pushDelay(list, static_cast<float>(hundredths) / 100);
  runMainAction(list);
}

void BattleDO::changeZOrder(int z) {
  ActionList list;
  pushChangeZOrder(list, z);
  runMainAction(list);
}

// The flag is set by the first step but acted on only in handlerActionComplete, so the figure
// stays until the Die movement has ended. The gold effect has a wait of 0 and therefore plays
// along with that movement.
void BattleDO::dieInQueue(bool gold) {
  ActionList list{act::call([this] { removeWhenIdle_ = true; })};
  if (gold) pushAnim(list, goldballDieEffect_, "GoldballDie", 0, false);
  pushAnim(list, RoleAction::Die, -1);
  runMainAction(list);
  hideEffectsForDeath();
}

void BattleDO::showBuffInQueue(uint32_t statusId, int moment, int value) {
  ActionList list{act::call([this, statusId, moment, value] { showBuff(statusId, moment, value); })};
  runMainAction(list);
}

float BattleDO::showBuffInQueueDuration(uint32_t statusId, int moment) {
  const SkillStatusCfg* row = cfgRow<SkillStatusCfg>(static_cast<int>(statusId));
  if (!row) return 0;
  // Moment 2 is kBuffActs: a status that makes its bearer flinch is given the length of that
  // movement as well. Other moments get the cue alone, and an unknown status gets no time.
  if (moment == 2 && row->getBeen_attack() != 0) return getAnimDuration(RoleAction::BeenAttack, -1) + kCueSeconds;
  return kCueSeconds;
}

void BattleDO::hideBuffInQueue(uint32_t statusId) {
  ActionList list{act::call([this, statusId] { hideBuff(statusId); })};
  runMainAction(list);
}

void BattleDO::bubbleInQueue(int type, int value) {
  ActionList list{act::call([this, type, value] { bubble(type, value); })};
  runMainAction(list);
}

// Bars and containers.

void BattleDO::updateAttr(float hpRatio, float spRatio) {
  // Ratios run from 0 to 1, so 0.25 fills a quarter of the bar. A negative ratio leaves that bar
  // as it is, which lets a caller change just one.
  if (hpRatio >= 0) hpBar_->setPercentage(hpRatio * 100);
  if (spRatio >= 0) spBar_->setPercentage(spRatio * 100);
}

// Reads the bars from the attached soul: 300 of 1200 HP gives 25 percent. Without a soul both bars
// keep what they show.
void BattleDO::updateAttrBySoul() {
  if (!soul_) return;
  const auto maxHp = static_cast<float>(soul_->getAttr()->getMaxHP());
  const auto spCost = static_cast<float>(soul_->getSpCost());
  // Without a spell there is nothing to fill: the bar stays empty.
  hpBar_->setPercentage(maxHp > 0 ? static_cast<float>(soul_->getHp()) * 100 / maxHp : 0);
  spBar_->setPercentage(spCost > 0 ? static_cast<float>(soul_->getSp()) * 100 / spCost : 0);
}

// A figure loaded without bars keeps them hidden whatever is asked here.
void BattleDO::switchAttrBar(bool on) {
  hpBar_->setVisible(on && showBars_);
  spBar_->setVisible(on && showBars_);
}

// Only the containers are switched, so each buff inside keeps its own state and returns as it was.
void BattleDO::switchBuffContainer(bool on) {
  topBuffContainer_->setVisible(on);
  bottomBuffContainer_->setVisible(on);
}

void BattleDO::switchGuardContainer(bool on) {
  guardFireContainer_->setVisible(on);
  guardCircleContainer_->setVisible(on);
}

void BattleDO::switchActionEffectContainer(bool on) { actionEffectContainer_->setVisible(on); }

// Does nothing for a figure that has no scene, as do the two moves below.
void BattleDO::battleZoom(float scale) {
  if (scene_) scene_->scaleBattle(scale, 0);
}

void BattleDO::battleMove(Vec2 offset) {
  if (scene_) scene_->moveBattle(offset, 0);
}

void BattleDO::recoveryBattleMove() {
  if (scene_) scene_->recoverMoveBattle(0);
}

// The fighter's own armature.

void BattleDO::handlerAvatarFrameEvent(engine::Bone* bone, const std::string& event, int /*eventFrame*/,
                                       int /*currentFrame*/) {
  // An event without a bone is taken as coming from the figure's own armature.
  engine::Armature* owner = bone ? bone->getArmature() : armature_;
  if (!owner || !attackRhythmCallback_) return;
  // The movement is checked because other movements may carry frame events too, and those must not
  // count as hits.
  if (isRhythmMovement(owner->getAnimation()->getCurrentMovementId())) attackRhythmCallback_(event);
}

void BattleDO::handlerAvatarArmature(engine::Armature* armature, engine::MovementEventType type,
                                     const std::string& movement) {
  const engine::ArmatureData* data = armature ? armature->getData() : nullptr;
  // Buff effects report here as well. They are told apart by armature name, and their tag is the
  // status id that finds the row.
  if (data && armature != armature_ && (data->name == "buffot" || data->name == "buffnot")) {
    // An effect that does not repeat leaves when it has played once, not as it begins.
    const bool played = type == engine::MovementEventType::Complete || type == engine::MovementEventType::LoopComplete;
    const SkillStatusCfg* row = cfgRow<SkillStatusCfg>(armature->getTag());
    // Read before the removal, which may free the armature; after that only the container is used.
    engine::Node* container = armature->getParent();
    if (played && row && row->getLoop() == 0 && container) {
      container->removeChild(armature);
      restackBuffs(container, false);
    }
    return;
  }
  if (armature != armature_) return;

  const std::string_view plain = withoutFlip(movement);
  if (type == engine::MovementEventType::Start && plain == "JumpIn") {
    if (isQuietPace() && displayCfg_) playSound(displayCfg_->getJumpin_sound());
    return;
  }
  // Both facings pass, as the suffix is taken off for the comparison.
  if (!isAttackMovement(movement)) return;
  if (type == engine::MovementEventType::Start) {
    // Leaves before any sound when the battle is sped up; the completion below is reported at
    // every pace.
    if (!isQuietPace() || !displayCfg_) return;
    if (plain == "Attack") {
      playSound(displayCfg_->getAtk_sound());
    } else if (plain == "Spell_attack") {
      playSound(displayCfg_->getSpatk_sound());
      playSound(displayCfg_->getSpatk_voice());
    } else if (plain == "Pursue_attack") {
      playSound(displayCfg_->getPuratk_sound());
      playSound(displayCfg_->getPuratk_voice());
    } else if (plain == "Extra1_attack") {
      playSound(displayCfg_->getExatk1_sound());
      playSound(displayCfg_->getExatk1_voice());
    } else if (plain == "Extra2_attack") {
      playSound(displayCfg_->getExatk2_sound());
      playSound(displayCfg_->getExatk2_voice());
    }
  } else if (type == engine::MovementEventType::Complete && attackCompleteCallback_) {
    // The callback may end the battle, and with it this figure.
    const engine::Handle<BattleDO> keep(this);
    // A copy is called, because the callback may set or clear the member while it is still
    // running.
    const Callback callback = attackCompleteCallback_;
    callback(movement);
  }
}

}  // namespace velmora
