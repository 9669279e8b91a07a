/*
 * Takes display records off the simulation's queue one at a time and turns them into actions of
 * the heads-up display, the scene and the figures. update() drives it: execute() pops a record and
 * hands it to one of three exe methods, which sets busy_ and a release time, and once that time is
 * reached the next record starts. Attacks have a second path: figures bound by bindFigure() report
 * their movement events, and onAttackRhythm() applies the blows of currentAttack_ to its targets.
 * Both paths share currentAttack_ and hitCounter_, so exeRoleAttack() must set them before any
 * figure moves.
 */
#include "Classes/battle/display/DisplayMgr.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/display/hud/AvatarFrame.h"
#include "Classes/battle/modes/FirstBattleMgr.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleBuff.h"
#include "Classes/battle/sim/BattleDS.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "engine/core/Services.h"

namespace velmora {
namespace {

// Together with the player's address this names the slow motion timer, so scheduling and
// unscheduling must use the same key.
constexpr char kTimeZoomKey[] = "DisplayMgrScheduleTimeZoom";
constexpr float kSlowMotion = 0.2F;
constexpr float kSlowMotionSeconds = 0.2F;
constexpr uint16_t kShownRoundLimit = 20;
constexpr float kTreasureLift = 100;

using Type = EnumDisplayType;

// Casts before dividing, so 1 of 4 gives 0.25 and not 0. A whole of 0, such as a role without
// skill points, gives an empty bar instead of a division by zero.
float ratio(int64_t part, int64_t whole) {
  return whole != 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

// A parameter the record does not carry reads as 0, so short records need no check of their own.
int paramAt(const std::vector<int>& params, size_t index) { return index < params.size() ? params[index] : 0; }

bool isOwn(const BattleRole& role) { return role.getSide() == BattleSide::Own; }

// The row held by the role wins; the lookup by id and type is only the fallback, and 0 means that
// neither exists.
uint32_t displayIdOf(const BattleRole& role) {
  const RoledisplayCfg* row = role.getDisplayCfg();
  if (!row) row = BattleUtil::getDisplayCfg(role.getCID(), role.getType());
  return row ? static_cast<uint32_t>(row->getId()) : 0;
}

uint32_t skillIdOf(const BattleAtk& attack) {
  return attack.getSklCfg() ? static_cast<uint32_t>(attack.getSklCfg()->getId()) : 0;
}

}  // namespace

// The timer's lambda holds a bare this, so it must be gone before the player is.
DisplayMgr::~DisplayMgr() { engine::scheduler().unschedule(this, kTimeZoomKey); }

// Null without a data set, and also when the battle is of a kind that is not a BattleMgr. Callers
// therefore test the result before use.
BattleMgr* DisplayMgr::manager() const { return ds_ ? dynamic_cast<BattleMgr*>(&ds_->getBattle()) : nullptr; }

BattleUI* DisplayMgr::hud() const { return scene_ ? scene_->getUI() : nullptr; }

void DisplayMgr::pushQueue(DisplayData& record) {
  if (ds_) ds_->pushDisplayData(record);
}

// The callbacks capture a weak pointer to self_, not this. self_ dies with the player, so a late
// event finds lock() empty and does nothing.
void DisplayMgr::bindFigure(BattleDO& figure) {
  const std::weak_ptr<DisplayMgr*> player = self_;
  figure.setAttackRhythmCallback([player](const std::string& event) {
    if (const auto alive = player.lock()) (*alive)->onAttackRhythm(event);
  });
  figure.setAttackCompleteCallback([player](const std::string& movement) {
    if (const auto alive = player.lock()) (*alive)->onAttackComplete(movement);
  });
}

void DisplayMgr::clear() {
  if (ds_) ds_->getDisplayQueue().clear();
  busy_ = false;
}

// A negative release time means that no record is playing, and then the queue is merely polled.
// Otherwise the record is held until the summed time reaches its release time.
void DisplayMgr::update(float seconds) {
  elapsed_ += seconds;
  if (releaseTime_ < 0) {
    if (ds_ && !ds_->getDisplayQueue().empty()) execute();
    return;
  }
  if (elapsed_ < releaseTime_) return;
  // busy_ must be cleared before execute(), which returns at once while it is set. The finished
  // record is reported first, because execute() overwrites currentRecord_.
  busy_ = false;
  releaseTime_ = -1.0F;
  onRecordFinished(currentRecord_);
  execute();
}

// Starts the front record, if nothing is playing. A type outside the ranges below, such as 4, is
// dropped: busy_ stays false and no release time is set, so the next update() goes on to the
// following record.
void DisplayMgr::execute() {
  if (busy_ || !ds_ || ds_->getDisplayQueue().empty()) return;
  std::deque<DisplayData>& queue = ds_->getDisplayQueue();
  // The record is copied before the pop, since the exe methods take it by reference and
  // onRecordFinished() needs it after the wait.
  currentRecord_ = queue.front();
  currentType_ = currentRecord_.type;
  queue.pop_front();
  const int type = static_cast<int>(currentType_);
  if ((type >= 1 && type <= 3) || (type >= 5 && type <= 11) || type == 24) {
    exeUIDisplay(currentRecord_);
  } else if ((type >= 12 && type <= 17) || (type >= 19 && type <= 23)) {
    exeRoleDisplay(currentRecord_);
  } else if (type == 18) {
    exeRoleAttack(currentRecord_);
  }
}

// The heads-up display and the scene.

void DisplayMgr::refreshFrame(BattleRole& role) {
  // Picks the frame's state from the role's life, spell cost and queue state, then refreshes the
  // bars of a living role. With a cost of 100, a role with 100 points is ready unless its spell is
  // already queued or the battle fights by itself.
  BattleUI* ui = hud();
  BattleMgr* battle = manager();
  if (!ui || !battle) return;
  AvatarFrame::Status status = AvatarFrame::Status::Normal;
  if (!role.isAlive()) {
    status = AvatarFrame::Status::Dead;
  } else if (!battle->isInSpAttackQueue(&role) && role.getSpCost() > 0 && role.getSp() >= role.getSpCost() &&
             !battle->isAutoFight()) {
    // A role without a spell is never ready.
    const AvatarFrame* frame = ui->findAvatarFrameById(role.getID());
    // A frame still marked as casting falls back to normal first; a later refresh can then make it
    // ready again.
    status = frame && frame->getStatus() == AvatarFrame::Status::Casting ? AvatarFrame::Status::Normal
                                                                         : AvatarFrame::Status::Ready;
  }
  ui->updateAvatarFrameStatus(role.getID(), status);
  if (role.isAlive()) {
    ui->updateAvatarFrame(role.getID(), ratio(role.getHp(), role.getAttr()->getMaxHP()),
                          ratio(role.getSp(), role.getSpMax()));
  }
}

// Reads ds_ unchecked, so it may run only while a data set is present, as execute() makes sure.
// Positions outside 1 to kLastSlot have no frame to refresh.
void DisplayMgr::refreshOwnFrames() {
  for (const auto& [position, role] : ds_->getRoleFormation(BattleSide::Own)) {
    if (position >= 1 && position <= kLastSlot) refreshFrame(*role);
  }
}

// Plays a record that concerns the display or the scene and returns its wait in seconds. Cases
// that leave the wait at 0 still occupy the player until the next update().
float DisplayMgr::exeUIDisplay(DisplayData& record) {
  busy_ = true;
  float wait = 0;
  BattleUI* ui = hud();
  BattleMgr* battle = manager();
  const std::vector<int>& params = record.params;
  switch (record.type) {
    case Type::Round:
      if (ui && battle) ui->updateRound(battle->getRound(), battle->getTotalRound(), kShownRoundLimit);
      break;
    case Type::Wave: {
      // The first parameter is the wave and the last one the boss flag. {2, 0} announces wave 2
      // and waits 0.9 seconds, {2, 1} waits 1.2, and {0, 0} shows the record's text as a name for
      // 0.5.
      const int wave = paramAt(params, 0);
      const int boss = params.empty() ? 0 : params.back();
      wait = boss != 0 ? 1.2F : 0.5F;
      if (wave != 0) {
        if (ui) ui->nextWave(wave, boss != 0);
        if (wave > 0 && boss == 0) wait = 0.9F;
      } else if (ui) {
        ui->showName(record.text);
      }
      break;
    }
    case Type::PursuePrepare: {
      RoleList roles;
      // The pursuers come from the battle's attack queue as it stands now, not from the record.
      // Each adds 0.2 seconds, so three of them make a wait of 1.9.
      if (battle) {
        for (const AttackInfo& entry : battle->getAttackQueue()) {
          if (entry.type == ActionType::Pursue) roles.push_back(entry.role);
        }
      }
      if (ui) ui->skillPrepare(roles, static_cast<EnumRoleType>(paramAt(params, 0)), 0);
      wait = 1.3F + 0.2F * static_cast<float>(roles.size());
      break;
    }
    case Type::OwnFrames: refreshOwnFrames(); break;
    case Type::OneFrame:
      if (record.role) refreshFrame(*record.role);
      break;
    case Type::DarkOut:
      if (scene_) scene_->darkOut(0);
      wait = 0.3F;
      break;
    case Type::DarkIn: {
      RoleList lit;
      // The parameters are the ids of the roles handed to the scene as lit; an id without a role
      // is skipped.
      for (const int id : params) {
        if (BattleRole* role = ds_->getRole(static_cast<uint32_t>(id))) lit.push_back(role);
      }
      if (scene_) scene_->darkIn(lit, 0);
      break;
    }
    case Type::ZoneBuff:
      if (ui) ui->showBuffIcon();
      wait = 0.5F;
      break;
    case Type::PursueEffect:
      if (scene_) scene_->switchPursueEffect(paramAt(params, 0) != 0);
      break;
    case Type::FramesReset:
      if (ui) {
        for (const auto& [position, role] : ds_->getRoleFormation(BattleSide::Own)) {
          if (role->isAlive()) ui->updateAvatarFrameStatus(role->getID(), AvatarFrame::Status::Normal);
        }
      }
      break;
    // The parameter counts milliseconds: 1500 waits 1.5 seconds.
    case Type::Wait: wait = static_cast<float>(paramAt(params, 0)) / 1000; break;
    default: break;
  }
  releaseTime_ = elapsed_ + wait;
  return wait;
}

// The figures.

float DisplayMgr::exeRoleDisplay(DisplayData& record) {
  busy_ = true;
  float wait = 0;
  BattleMgr* battle = manager();
  // The figures enter side by side, so the longest entry decides the wait instead of the sum. The
  // wait is shared by both calls for BothSidesEnter: 0.8 and 1.1 seconds give 1.1.
  const auto enter = [&](BattleSide side) {
    for (const auto& [position, role] : ds_->getRoleFormation(side)) {
      if (position < 1 || position > kLastSlot || !role->getDO()) continue;
      wait = std::max(wait, role->getDO()->pushAction({.type = BattleDO::kEnter}));
    }
  };
  const auto listBuffs = [&](BattleSide side) {
    for (const auto& [position, role] : ds_->getRoleFormation(side)) {
      BattleDO* figure = role->getDO();
      if (!figure) continue;
      for (const BattleBuff* buff : role->getBuffList()) {
        figure->pushAction({.type = BattleDO::kShowBuff, .params = {static_cast<int>(buff->getBuffCfgId()), 1, 0}});
      }
    }
  };
  BattleRole* role = record.role;
  BattleDO* figure = role ? role->getDO() : nullptr;
  switch (record.type) {
    case Type::BothSidesEnter:
      enter(BattleSide::Own);
      enter(BattleSide::Enemy);
      break;
    case Type::EnemiesEnter: enter(BattleSide::Enemy); break;
    case Type::AllBuffIcons:
      listBuffs(BattleSide::Own);
      listBuffs(BattleSide::Enemy);
      break;
    case Type::EnemyBuffIcons: listBuffs(BattleSide::Enemy); break;
    // The parameters come in threes, handed on unchanged to the figure. Here the waits add up, so
    // the effects of one role are given time one after another. An incomplete group at the end is
    // ignored: seven values make two groups.
    case Type::BuffEffects: {
      const std::vector<int>& params = record.params;
      if (role && role->isAlive() && figure) {
        for (size_t i = 0; i + 2 < params.size(); i += 3) {
          wait +=
              figure->pushAction({.type = BattleDO::kShowBuff, .params = {params[i], params[i + 1], params[i + 2]}});
        }
      }
      // This counts independently of the figure, so the boss's damage total grows even when no
      // effect could be shown. The sign of the third value is dropped before adding.
      if (battle && battle->getBattleType() == EnumBattleType::WorldBoss && role &&
          role->getSide() == BattleSide::Enemy) {
        for (size_t i = 0; i + 2 < params.size(); i += 3) {
          const SkillStatusCfg* row = cfgRow<SkillStatusCfg>(params[i]);
          const int effect = row ? row->getEffect1() : 0;
          if ((effect == 101 || effect == 104 || effect == 105) && hud()) hud()->addBossDamage(std::abs(params[i + 2]));
        }
      }
      break;
    }
    case Type::Die:
      if (figure) {
        // The gold ball battle passes 1 to the death action and other battles 0. The action's
        // duration is not added to the wait, so the queue moves on while the figure dies.
        const bool gold = battle && battle->getBattleType() == EnumBattleType::GoldBall;
        figure->pushAction({.type = BattleDO::kDie, .params = {gold ? 1 : 0}});
      }
      if (role && isOwn(*role) && hud()) hud()->updateAvatarFrameStatus(role->getID(), AvatarFrame::Status::Dead);
      break;
    case Type::GuardEffect:
      if (role && role->isAlive() && figure) figure->pushAction({.type = BattleDO::kGuard, .params = record.params});
      break;
    case Type::AllBars:
      // Goes through all roles of the battle by id, whichever side they are on, and skips the dead
      // and those without a figure or a normal position.
      for (const auto& [id, each] : ds_->getRoleDict()) {
        const int position = each->getPosition();
        if (position >= 1 && position <= kLastSlot && each->isAlive() && each->getDO())
          each->getDO()->updateAttrBySoul();
      }
      break;
    case Type::OneBar:
      if (role && role->isAlive() && figure) figure->updateAttrBySoul();
      break;
    default: break;
  }
  releaseTime_ = elapsed_ + wait;
  return wait;
}

// Looks ahead for a counter by this attack's main target against this attacker. The attack itself
// has already left the queue, and records of other kinds in between do not end the search.
bool DisplayMgr::isCounterStruckBack(const BattleAtk& attack) const {
  const BattleRole* target = attack.getMainBeenAtker();
  for (const DisplayData& later : ds_->getDisplayQueue()) {
    const BattleAtk* next = later.type == Type::Attack ? later.attack : nullptr;
    if (next && next->getType() == ActionType::Counter && next->getAtker() == target &&
        next->getMainBeenAtker() == attack.getAtker()) {
      return true;
    }
  }
  return false;
}

// Starts an attack: the movement is queued on the attacker's figure, and the blows follow later
// through the figure's events. Without a movement to play, the result is shown at once.
float DisplayMgr::exeRoleAttack(DisplayData& record) {
  busy_ = true;
  // Blows are counted per attack. Without this reset the events of a new attack would be taken for
  // surplus ones and ignored.
  hitCounter_ = 0;
  currentAttack_ = record.attack;
  float wait = 0;
  BattleAtk* attack = currentAttack_;
  BattleRole* attacker = attack ? attack->getAtker() : nullptr;
  const SkillCfg* skill = attack ? attack->getSklCfg() : nullptr;
  // An incomplete record is released at the current time, so the next update() passes over it.
  if (!attack || !attacker || !skill) {
    releaseTime_ = elapsed_;
    return 0;
  }
  BattleRole* target = attack->getMainBeenAtker();

  // No movement will send events here, so bars are set directly and onAttackComplete() is called
  // by hand. Its empty movement name makes it show the numbers and buffs that the blows would
  // otherwise have shown.
  if (skill->getRoledisplay() == 0 || attack->getEffectKind() == EffectKind::Shield || !attacker->getDO()) {
    for (BattleRole* each : attack->getBeenAtkers()) {
      showRecordedBars(*each, ratio(attack->getRoleHp(each, 0), attack->getRoleMaxHp(each)),
                       ratio(attack->getRoleSp(each), each->getSpMax()));
    }
    // The attacker is no target of its own record: its bars show what it has now.
    if (std::ranges::find(attack->getBeenAtkers(), attacker) == attack->getBeenAtkers().end()) {
      showRecordedBars(*attacker, ratio(attacker->getHp(), attacker->getAttr()->getMaxHP()),
                       ratio(attacker->getSp(), attacker->getSpMax()));
    }
    onAttackComplete("");
    releaseTime_ = elapsed_;
    return 0;
  }

  BattleDO* figure = attacker->getDO();
  BattleDO* targetFigure = target ? target->getDO() : nullptr;
  const int skillId = skill->getId();
  const ActionType type = attack->getType();
  // The figure's returned times are summed into the wait. Actions pushed without adding their
  // result, such as kPreSpell, do not lengthen it.
  wait += figure->pushAction({.type = BattleDO::kSkillBubble, .params = {skillId}});
  if (type == ActionType::Counter) {
    wait += figure->pushAction({.type = BattleDO::kBubble, .params = {0, 0}});
    // A counter lifts the figure one step above its target, so a target at 4 puts it at 5. Without
    // a target figure it keeps its own order.
    const int z = targetFigure ? targetFigure->getLocalZOrder() + 1 : figure->getLocalZOrder();
    wait += figure->pushAction({.type = BattleDO::kZOrder, .params = {z}});
  }
  if (type == ActionType::Spell) {
    figure->pushAction({.type = BattleDO::kPreSpell});
    figure->pushAction({.type = BattleDO::kAngry, .params = {0}});
  }
  if (type == ActionType::Pursue) figure->pushAction({.type = BattleDO::kPrePursue});
  // Only attacks other than counters rush to their target.
  if (type != ActionType::Counter && target) {
    int facing = 1;
    // A randomly aimed attack can start from beyond its target. An own attacker at x 600 with its
    // target at 400 gets 0 instead of 1; for enemies the comparison is mirrored.
    if (attack->getIsRandomAtk() && targetFigure) {
      const float mine = figure->getPositionX();
      const float theirs = targetFigure->getPositionX();
      if ((mine > theirs && isOwn(*attacker)) || (mine < theirs && attacker->getSide() == BattleSide::Enemy))
        facing = 0;
    }
    wait +=
        figure->pushAction({.type = BattleDO::kRush,
                            .params = {skillId, static_cast<int>(target->getSide()), target->getPosition(), facing}});
  }
  wait += figure->pushAction({.type = BattleDO::kAttack, .name = BattleRole::getActionMovementID(skill)});
  if (attack->getCounter()) {
    // A counter that was rolled but never came leaves the attacker to walk back by itself.
    if (isCounterStruckBack(*attack)) {
      figure->pushAction({.type = BattleDO::kStandby});
    } else {
      wait += figure->pushAction({.type = BattleDO::kGoBack});
    }
  }
  if (attack->getNeedGoBack()) wait += figure->pushAction({.type = BattleDO::kGoBack});

  BattleMgr* battle = manager();
  if (battle && battle->isAutoFight() && type == ActionType::Spell && isOwn(*attacker) && hud()) {
    if (AvatarFrame* frame = hud()->findAvatarFrameById(attacker->getID())) frame->click();
  }
  releaseTime_ = elapsed_ + wait;
  return wait;
}

void DisplayMgr::showRecordedBars(BattleRole& role, float hpRatio, float spRatio) {
  if (BattleDO* figure = role.getDO()) figure->updateAttr(hpRatio, spRatio);
  if (isOwn(role) && hud()) hud()->updateAvatarFrame(role.getID(), hpRatio, spRatio);
}

// The blows as they land.

void DisplayMgr::onAttackRhythm(const std::string& event) {
  BattleAtk* attack = currentAttack_;
  BattleMgr* battle = manager();
  if (!attack || !battle) return;
  BattleRole* target = attack->getMainBeenAtker();
  if (event.starts_with("atk")) {
    const int split = attack->getSplitCnt();
    // An attack split into 3 takes blows 0, 1 and 2, and blow 2 counts as the last. Further events
    // of the same movement are dropped, so the last reaction cannot play twice.
    if (hitCounter_ >= split) return;
    const auto hit = static_cast<size_t>(hitCounter_);
    if (isOwn(*attack->getAtker()) && attack->getEffectKind() == EffectKind::Damage) {
      // The combo rises once per blow, however many targets it hits, and is shown from 2 upwards.
      battle->setCombo(battle->getCombo() + 1);
      if (battle->getCombo() > 1 && hud()) hud()->combo(static_cast<uint16_t>(battle->getCombo()));
    }
    // Each target in turn; one that dodges does not keep the others from their reactions.
    for (BattleRole* each : RoleList(attack->getBeenAtkers())) hitTarget(*each, hit, hitCounter_ == split - 1);
    if (target) showBossLoss(*target, attack->getRoleHp(target, hit));
    // Counted up only after all targets and the boss counter have used this blow's index.
    ++hitCounter_;
  } else if (event == "jumpUp") {
    if (scene_) scene_->jumpUp();
  } else if (event == "jumpDown") {
    if (scene_) scene_->jumpDown();
  } else if (event == "preAtkJump") {
    if (attack->getType() == ActionType::Pursue && target && target->getDO()) target->getDO()->jumpDownMiddle();
  } else if (event == "layground") {
    if (scene_ && target) scene_->pursueStatusEffect(target, attack->getPurStatus());
  } else if (event == "enterIn" || event == "shake") {
    if (scene_) scene_->shake(1, 1.0F, 0);
  }
}

// Shows one blow on one target: first the body's reaction, then the shake, the number and the
// bars. A dodge ends it before any of these change.
void DisplayMgr::hitTarget(BattleRole& role, size_t hit, bool lastHit) {
  BattleAtk& attack = *currentAttack_;
  BattleMgr* battle = manager();
  BattleDO* figure = role.getDO();
  if (!figure || !battle) return;
  if (!attack.getHit(&role)) {
    figure->dodge();
    return;
  }
  BattleRole* attacker = attack.getAtker();
  BattleRole* target = attack.getMainBeenAtker();
  const EffectKind kind = attack.getEffectKind();
  const ActionType type = attack.getType();
  const uint32_t attackerDisplay = displayIdOf(*attacker);
  const uint32_t skillId = skillIdOf(attack);
  const int64_t hp = attack.getRoleHp(&role, hit);
  const int64_t maxHp = attack.getRoleMaxHp(&role);
  const int sp = attack.getRoleSp(&role);
  const int spMax = role.getSpMax();
  PursueStatus consumed = PursueStatus::None;
  // Only the main target of a pursuit has its status used up; for the others, and for other attack
  // types, consumed stays None and the plain reactions are chosen.
  if (type == ActionType::Pursue && &role == target) {
    consumed = static_cast<PursueStatus>(attack.getSklCfg()->getFollow_condition());
  }

  // Death, absorbing, new pursuit states, buffs and healing wait for the last blow. A target that
  // will die therefore just flinches under the earlier ones.
  if (lastHit) {
    if (!role.isAlive()) {
      const bool gold = battle->getBattleType() == EnumBattleType::GoldBall && role.getSide() == BattleSide::Enemy;
      if (consumed == PursueStatus::None) {
        figure->die(gold);
      } else {
        figure->beenPursueAtkToDeath(attackerDisplay, consumed, gold);
      }
      if (attack.getFinal() && isOwn(*attacker) && battle->needDropBox() && hud()) {
        hud()->dropTreasureBox({figure->getPositionX(), figure->getPositionY() + kTreasureLift});
      }
    } else {
      const std::string absorbing =
          attack.getAbsorbSklCId() > 0
              ? BattleUtil::getSkillInfo(role.getCID(), static_cast<uint32_t>(attack.getAbsorbSklCId()), role.getType())
                    .movement
              : std::string();
      // The absorbing movement plays only when no pursuit status is used up or newly set;
      // otherwise the pursuit reactions below take precedence.
      if (!absorbing.empty() && consumed == PursueStatus::None && attack.getPurStatus() == PursueStatus::None) {
        figure->actAndStandby(absorbing);
        if (type == ActionType::Counter) figure->pushAction({.type = BattleDO::kGoBack});
      } else if (attack.getPurStatus() != PursueStatus::None && &role == target) {
        const bool chainEnds = attack.getPursueChain().empty() && type == ActionType::Spell;
        if (consumed == PursueStatus::None) {
          figure->beenAtkToNewPursue(attackerDisplay, attack.getPurStatus(), chainEnds);
        } else {
          figure->beenPursueAtkToNewPursue(attackerDisplay, consumed, attack.getPurStatus(), chainEnds);
        }
      } else if (kind == EffectKind::Damage) {
        if (consumed == PursueStatus::None) {
          figure->beenAtk(attackerDisplay, skillId);
        } else {
          figure->beenPursueAtk(attackerDisplay, consumed, true);
        }
      }
    }
    // Waves count from 0 here: of three waves the last is number 2. Only the deciding attack of
    // that wave gets the slow motion.
    if (attack.getFinal() && battle->getWave() == battle->getWaveCount() - 1) onFinalAttackStart();
    if (battle->getBattleType() == EnumBattleType::WorldBoss && target && target->getType() == EnumRoleType::Monster &&
        hud()) {
      const float left = ratio(target->getHp(), target->getAttr()->getMaxHP());
      hud()->setBossPercentage(left > 0 ? left : 0);
    }
    if (role.isAlive()) {
      if (type == ActionType::Counter) figure->pushAction({.type = BattleDO::kGoBack});
      if (const BattleAtk::BuffList* buffs = attack.getBuff(&role)) {
        for (const BattleBuff* buff : *buffs) figure->showBuff(buff->getBuffCfgId(), 1, 0);
      }
      if (kind == EffectKind::Heal) figure->cure(attack.getDamage(&role));
    }
  } else if (kind == EffectKind::Damage) {
    if (consumed == PursueStatus::None) {
      figure->beenAtk(attackerDisplay, skillId);
    } else {
      figure->beenPursueAtk(attackerDisplay, consumed, false);
    }
  }
  if (kind == EffectKind::Damage && (type == ActionType::Spell || type == ActionType::Pursue) && scene_) {
    scene_->shake(2, 1.0F, 0);
  }
  if (kind == EffectKind::Damage) {
    const std::vector<int>* pieces = attack.getDamageList(&role);
    // Split damage has one number per blow: with {30, 30, 40} blow 2 shows 40. Without a list, or
    // past its end, the whole damage is shown. A critical hit is marked only on the last number.
    const int piece = pieces && hit < pieces->size() ? (*pieces)[hit] : attack.getDamage(&role);
    figure->bubbleDamage(piece, attack.getCrit(&role) && lastHit);
  }
  const float hpRatio = ratio(hp, maxHp);
  const float spRatio = ratio(sp, spMax);
  // Recorded points can lie below zero after a heavy blow, so the figure's bars are held at 0 or
  // more.
  figure->updateAttr(std::max(0.0F, hpRatio), std::max(0.0F, spRatio));
  if (isOwn(role) && hud()) hud()->updateAvatarFrame(role.getID(), hpRatio, spRatio);
}

// Brings the living targets to the attack's end state, whatever blows were shown before. The index
// SIZE_MAX lies past every blow, where onAttackRhythm() passes the one that has just landed.
void DisplayMgr::onAttackComplete(const std::string& movement) {
  BattleAtk* attack = currentAttack_;
  BattleMgr* battle = manager();
  if (!attack || !battle) return;
  const EffectKind kind = attack->getEffectKind();
  BattleRole* target = attack->getMainBeenAtker();
  for (BattleRole* role : RoleList(attack->getBeenAtkers())) {
    if (!role->isAlive()) continue;
    const float hpRatio = ratio(attack->getRoleHp(role, SIZE_MAX), attack->getRoleMaxHp(role));
    const float spRatio = ratio(attack->getRoleSp(role), role->getSpMax());
    BattleDO* figure = role->getDO();
    if (figure) figure->updateAttr(std::max(0.0F, hpRatio), std::max(0.0F, spRatio));
    // An empty name means that no movement was played, so the amounts and buffs have not been seen
    // yet. After a real movement hitTarget() has shown them, and repeating them would double the
    // numbers.
    if (movement.empty() && figure) {
      const int amount = attack->getDamage(role);
      if (kind == EffectKind::Sp) figure->getSp(amount);
      if (kind == EffectKind::Damage) figure->bubbleDamage(amount, false);
      if (kind == EffectKind::Heal) figure->cure(amount);
      if (const BattleAtk::BuffList* buffs = attack->getBuff(role)) {
        for (const BattleBuff* buff : *buffs) figure->showBuff(buff->getBuffCfgId(), 1, 0);
      }
    }
    if (isOwn(*role) && hud()) hud()->updateAvatarFrame(role->getID(), hpRatio, spRatio);
  }
  if (target) showBossLoss(*target, attack->getRoleHp(target, SIZE_MAX));
}

// An empty result from the battle means there is nothing to show for this role. An unchanged total
// is not set again.
void DisplayMgr::showBossLoss(const BattleRole& role, int64_t hpShown) {
  const BattleMgr* battle = manager();
  const std::optional<int64_t> loss = battle ? battle->bossLossAt(role, hpShown) : std::nullopt;
  if (loss && hud() && *loss != hud()->getTotalBossDamage()) hud()->setBossDamage(*loss);
}

void DisplayMgr::onFinalAttackStart() {
  if (BattleMgr* battle = manager()) battle->setEffectSpeed(kSlowMotion);
  if (scene_) scene_->finalAttack();
  engine::Scheduler& scheduler = engine::scheduler();
  // Each target of the deciding attack leads here. Removing the old timer first leaves a single
  // one, counted from the latest call.
  scheduler.unschedule(this, kTimeZoomKey);
  scheduler.scheduleOnce(this, kTimeZoomKey, kSlowMotionSeconds, [this](float) { onFinalAttackEnd(); });
}

// Returns to speed 1 outright; the speed before the slow motion is not remembered.
void DisplayMgr::onFinalAttackEnd() {
  if (BattleMgr* battle = manager()) battle->setEffectSpeed(1);
}

void FirstDisplayMgr::onRecordFinished(const DisplayData& record) {
  // The cast gives null for any battle but the tutorial, and for no battle at all, so the report
  // is then skipped.
  if (auto* tutorial = dynamic_cast<FirstBattleMgr*>(manager())) tutorial->onCompleteAction(record);
}

// Sets the bars from plain numbers without holding them at zero; a maximum of 0 shows an empty
// bar.
void DisplayMgr::updateRoleDOAttr(BattleDO* figure, int hp, int maxHp, int sp, int spMax) {
  if (figure) figure->updateAttr(ratio(hp, maxHp), ratio(sp, spMax));
}

}  // namespace velmora
