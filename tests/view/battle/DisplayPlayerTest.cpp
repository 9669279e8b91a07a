// The display player's handling of attack records, on a loaded battle whose turn loop stands still.
#include <memory>

#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/display/DisplayMgr.h"
#include "Classes/battle/display/effect/RoleBar.h"
#include "Classes/battle/display/hud/AvatarFrame.h"
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleDS.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/records/SkillRecords.h"
#include "engine/core/Services.h"
#include "lumo/widget/ProgressTimer.h"
#include "tests/view/battle/BattleFixture.h"

namespace velmora {
namespace {

// Feeds hand-made attack records to a DisplayMgr of its own, beside the one that belongs to the
// battle. Both work on the same roles and scene, so the battle is paused first and its figures are
// cleared of their actions.
class ShownBlows : public BattleFixture {
 protected:
  void SetUp() override {
    battle_ = startStory();
    scene_ = waitForField();
    ASSERT_NE(scene_, nullptr);
    ASSERT_TRUE(game_.waitUntil([&] { return battle_->getPhase() == BattleSimulation::Phase::Rounds; }, 10));
    battle_->pause(false);  // the turn loop stands still; the records are ours
    // Gives whatever was under way at the pause time to run out before the figures are collected.
    game_.wait(3);
    for (const BattleSide side : {BattleSide::Own, BattleSide::Enemy}) {
      RoleList roles;
      battle_->getDS()->getRoles(side, roles);
      for (BattleRole* role : roles) {
        if (!role->isAlive() || !role->getDO()) continue;
        role->getDO()->clearAction();
        (side == BattleSide::Own ? own_ : enemies_).push_back(role);
      }
    }
    // The tests index the first two roles of a side directly, so fewer than two would read past
    // the end.
    ASSERT_GE(own_.size(), 2U);
    ASSERT_GE(enemies_.size(), 2U);
    player_.setDS(battle_->getDS());
    player_.setScene(scene_);
  }

  // The queue holds plain pointers to attacks that belong to the test body and are gone by now, so
  // no record may stay behind for the battle to read.
  void TearDown() override { battle_->getDS()->getDisplayQueue().clear(); }

  // What the bar on the field shows, in percent, which can differ from the hit points the role
  // itself holds.
  static float hpShown(const BattleRole* role) { return role->getDO()->getHpBar()->getBar()->getPercentage(); }

  /// A normal attack of the attacker on these targets, with nothing left to chance: every target is hit.
  static std::unique_ptr<BattleAtk> normalAttack(BattleRole* attacker, const RoleList& targets) {
    // Built field by field and not through generate(), so no roll is made.
    auto attack = std::make_unique<BattleAtk>();
    attack->setAtker(attacker);
    attack->setSklCfg(attacker->getSkill()->getCfg());
    attack->setType(ActionType::Normal);
    attack->setBeenAtkers(targets);
    return attack;
  }

  /// Plays the record's attack as the player does, without the attacker's own swing, whose events are not ours.
  float play(BattleAtk& attack) {
    DisplayData record{.type = EnumDisplayType::Attack, .attack = &attack};
    const float wait = player_.exeRoleAttack(record);
    // Clearing the action after the call keeps the wait that was worked out but drops the swing. A
    // test that needs the swing's "atk" event calls onAttackRhythm itself.
    attack.getAtker()->getDO()->clearAction();
    return wait;
  }

  PveBattleMgr* battle_ = nullptr;
  BattleScene* scene_ = nullptr;
  // Filled in SetUp with living roles that have a figure. The battle's data owns them; these lists
  // only point to them.
  RoleList own_;
  RoleList enemies_;
  DisplayMgr player_;
};

TEST_F(ShownBlows, ADodgeLeavesTheOtherTargetsTheirBlow) {
  BattleRole* attacker = own_[0];
  BattleRole* dodger = enemies_[0];
  BattleRole* struck = enemies_[1];
  attacker->getAttr()->setHitChance(10000);
  dodger->getAttr()->setDodgeChance(1'000'000);
  struck->getAttr()->setDodgeChance(0);
  // A dodge cannot be made certain; the rolls are the battle's own, so the same one comes each time.
  std::unique_ptr<BattleAtk> attack;
  // A fresh attack is rolled until the first target dodges, at most 50 times. The first pass
  // always rolls, because attack is still empty.
  for (int tries = 0; tries < 50 && (!attack || attack->getHit(dodger)); ++tries) {
    attack = std::make_unique<BattleAtk>();
    attack->setBeenAtkers({dodger, struck});
    ASSERT_TRUE(attack->generate(ActionType::Normal, attacker, attacker->getSkill()->getCfg(), 1));
  }
  ASSERT_FALSE(attack->getHit(dodger));
  ASSERT_TRUE(attack->getHit(struck));
  // Clears what the roll may have added, such as a counter or a pursuit, so that a single plain
  // blow is left to show.
  attack->setSplitCnt(1);
  attack->setFinal(false);
  attack->setCounter(false);
  attack->setPurStatus(PursueStatus::None);
  // The record leaves the struck target with 400 of 1000 hit points, which is the 40 percent
  // expected on its bar below.
  attack->recordAftermath(struck->getID(), {400}, 1000, struck->getSp());

  play(*attack);
  // Stands in for the event of the swing that play() took away. One event is enough, as the attack
  // has a single split.
  player_.onAttackRhythm("atk");
  EXPECT_EQ(player_.getHitCounter(), 1) << "the blow is counted";
  game_.wait(0.3F);
  EXPECT_NEAR(dodger->getDO()->getPositionX(), dodger->getDO()->getOriginPosition().x + 50, 1) << "it dodges";
  EXPECT_NEAR(hpShown(struck), 40, 0.5) << "the target after it takes its blow";
}

TEST_F(ShownBlows, AnAttackerWhoseCounterNeverComesWalksBack) {
  BattleRole* attacker = own_[0];
  BattleRole* target = enemies_[0];
  const std::unique_ptr<BattleAtk> plain = normalAttack(attacker, {target});
  // An attack with no counter gives the base wait. The cases below are measured against it, so no
  // duration is written into the test.
  const float base = play(*plain);
  const float walk = attacker->getDO()->gobackDuration();
  ASSERT_GT(walk, 0);

  const std::unique_ptr<BattleAtk> countered = normalAttack(attacker, {target});
  countered->setCounter(true);
  // The counter runs the other way: the target strikes and the first attacker is struck.
  const std::unique_ptr<BattleAtk> counter = normalAttack(target, {attacker});
  counter->setType(ActionType::Counter);
  struct Case {
    const char* name;
    bool counterQueued;
    float wait;
  };
  // Both cases play the same attack marked as countered. With the counter in the queue the wait
  // stays at base; with an empty queue it grows by the walk back.
  for (const Case& each :
       {Case{"the counter sends it back", true, base}, Case{"it goes back itself", false, base + walk}}) {
    // Removes the record of the case before, which would otherwise make the second case look
    // countered too.
    battle_->getDS()->getDisplayQueue().clear();
    if (each.counterQueued) {
      battle_->getDS()->getDisplayQueue().push_back({.type = EnumDisplayType::Attack, .attack = counter.get()});
    }
    EXPECT_NEAR(play(*countered), each.wait, 1e-4) << each.name;
  }
}

TEST_F(ShownBlows, AnAttackWithoutAMovementShowsTheRecordOnItsTargetsAndTheAttackersOwnState) {
  BattleRole* healer = own_[0];
  BattleRole* healed = own_[1];
  const SkillCfg* secondWind = cfgRow<SkillCfg>(50001);
  ASSERT_NE(secondWind, nullptr);
  // The test rests on this row having no movement, so the table is checked before anything is
  // built on it.
  ASSERT_EQ(secondWind->getRoledisplay(), 0);
  healer->setHp(healer->getAttr()->getMaxHP() / 2);
  BattleAtk attack;
  attack.setAtker(healer);
  attack.setSklCfg(secondWind);
  attack.setBeenAtkers({healed});
  // 300 of 1000 hit points gives the 30 percent expected for the healed role. The healer's 50
  // percent comes from its own hit points, halved above.
  attack.recordAftermath(healed->getID(), {300}, 1000, healed->getSp());

  // With no swing there is nothing to wait for, and the bars change without any "atk" event being
  // sent.
  EXPECT_EQ(play(attack), 0);
  game_.wait(0.3F);
  EXPECT_NEAR(hpShown(healed), 30, 0.5);
  EXPECT_NEAR(hpShown(healer), 50, 0.5) << "the attacker is in no record of its own";
}

TEST_F(ShownBlows, AHerosFrameIsReadyOnlyWithASpellPaidForByHand) {
  BattleRole* hero = own_[0];
  const AvatarFrame* frame = scene_->getUI()->findAvatarFrameById(hero->getID());
  ASSERT_NE(frame, nullptr);
  struct Case {
    const char* name;
    int spCost;
    int sp;
    bool autoFight;
    AvatarFrame::Status status;
  };
  // The cases differ from the first in one respect each: 99 points against a cost of 100, a cost
  // of 0 that is met but buys nothing, and auto play, where the player has no spell to call.
  for (const Case& each : {Case{"paid for", 100, 100, false, AvatarFrame::Status::Ready},
                           Case{"short of it", 100, 99, false, AvatarFrame::Status::Normal},
                           Case{"no spell to pay for", 0, 0, false, AvatarFrame::Status::Normal},
                           Case{"on auto", 100, 100, true, AvatarFrame::Status::Normal}}) {
    hero->setSpCost(each.spCost);
    hero->setSp(each.sp);
    battle_->setAutoFight(each.autoFight);
    DisplayData record{.type = EnumDisplayType::OneFrame, .role = hero};
    player_.exeUIDisplay(record);
    EXPECT_EQ(frame->getStatus(), each.status) << each.name;
  }
}

TEST_F(ShownBlows, TheSlowMotionOfTheLastBlowEndsWithItsPlayer) {
  // A player of its own, because it has to be destroyed in the middle of the test while the
  // fixture's player_ lives on.
  auto player = std::make_unique<DisplayMgr>();
  player->setDS(battle_->getDS());
  player->setScene(scene_);
  // Kept only as the key under which the scheduler knows the player. After reset() it is compared
  // and never followed.
  const DisplayMgr* address = player.get();
  player->onFinalAttackStart();
  EXPECT_TRUE(engine::scheduler().isScheduled(address, "DisplayMgrScheduleTimeZoom"));
  game_.wait(0.05F);
  ASSERT_NE(scene_->getFlashLayer(), nullptr);
  EXPECT_LT(scene_->getFlashLayer()->getOpacity(), 128) << "the flash leaves the field in sight";
  player.reset();
  // A task left in the scheduler would call into a destroyed player on the next frame.
  EXPECT_FALSE(engine::scheduler().isScheduled(address, "DisplayMgrScheduleTimeZoom"));
  game_.wait(0.5F);
  battle_->setEffectSpeed(1);
}

}  // namespace
}  // namespace velmora
