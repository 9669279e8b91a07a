// The figures' queue, the scene's camera and the heads-up display's rules, on a loaded battle.
#include <cmath>
#include <functional>
#include <vector>

#include "Classes/app/armature/ArmatureUtil.h"
#include "Classes/battle/display/BattleDO.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/display/effect/RoleBar.h"
#include "Classes/battle/display/effect/SkillPrepare.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/records/ShopRecords.h"
#include "engine/armature/Armature.h"
#include "engine/scene/ColorLayer.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressTimer.h"
#include "tests/view/battle/BattleFixture.h"

namespace velmora {
namespace {

// Checks one fighter's action queue, its bars and status effects, the scene's shakes, zooms and
// darkening, and the display's speed buttons, all on a story battle with a faked server reply.
// Set-up must run in its order: the battle starts, the field appears, the turn loop is paused, and
// only then is the figure in the first own slot taken and emptied of its entrance. A test then
// calls the figure, the scene or the display directly, lets game time run, and reads the state
// back. The waits are part of the checks, as many fall just before or just after an expected
// change.
class BattleFigure : public BattleFixture {
 protected:
  // The assertions here are fatal, so a missing scene, role or figure ends the test before its
  // body can use a null pointer.
  void SetUp() override {
    battle_ = startStory();
    scene_ = waitForField();
    ASSERT_NE(scene_, nullptr);
    battle_->pause(false);  // the turn loop stands still; the figures are ours
    const BattleRole* first = battle_->getDS()->getRole(1, BattleSide::Own);
    ASSERT_NE(first, nullptr);
    figure_ = first->getDO();
    ASSERT_NE(figure_, nullptr);
    game_.wait(3);  // the entrance is over
    // Whatever the entrance left in the queue goes, so a test's first pushed action starts at once
    // instead of waiting its turn.
    figure_->clearAction();
  }

  // Reads the movement's length in seconds from the figure's own armature data, so the waits
  // follow the animation when it is changed.
  float lengthOf(const char* movement) const {
    return ArmatureUtil::getMovementDuration(figure_->getArmature()->getData()->name, movement);
  }

  // Plain pointers that own nothing. A test in which the figure leaves its parent holds a Handle
  // to it, so that it can still be asked about its state afterwards.
  PveBattleMgr* battle_ = nullptr;
  BattleScene* scene_ = nullptr;
  BattleDO* figure_ = nullptr;
};

// An idle figure starts the attack at once, so only the wait and the way back count as queued.
// Each push answers the length of its own action, not of the whole queue: the attack's movement
// plus 0.1 s, then 0.5 s, then the jump plus 0.1 s.
TEST_F(BattleFigure, QueuedActionsPlayInTurnAndEachAnswersItsOwnDuration) {
  const float attack = figure_->pushAction({.type = BattleDO::kAttack, .name = "Attack"});
  EXPECT_FLOAT_EQ(attack, lengthOf("Attack") + 0.1F);
  EXPECT_TRUE(figure_->isActing());
  // A delay is given in hundredths of a second: 50 is half a second.
  EXPECT_FLOAT_EQ(figure_->pushAction({.type = BattleDO::kDelay, .params = {50}}), 0.5F);
  EXPECT_FLOAT_EQ(figure_->pushAction({.type = BattleDO::kGoBack}), lengthOf("Jump_4") + 0.1F);
  EXPECT_EQ(figure_->getQueueLength(), 2U);
  game_.step();
  // Only the start of the name is compared, so a movement id that goes on after "Attack" passes
  // too.
  EXPECT_EQ(figure_->getArmature()->getAnimation()->getCurrentMovementId().substr(0, 6), "Attack");

  game_.wait(lengthOf("Attack") + 0.1F);
  EXPECT_EQ(figure_->getQueueLength(), 1U) << "the wait took over when the attack ended";
  // Slightly longer than the 0.5 s delay, so the way back has left the queue and is under way.
  game_.wait(0.6F);
  EXPECT_EQ(figure_->getQueueLength(), 0U);
  game_.wait(1);
  EXPECT_FALSE(figure_->isActing());
  EXPECT_EQ(figure_->getPosition().x, figure_->getOriginPosition().x) << "at home, going back puts it in place";
}

// The time answered and being busy are separate things: a bubble answers 0.1 s for the caller's
// pacing, yet leaves the figure free. Type 42 matches no known action and answers 0 without
// blocking the queue.
TEST_F(BattleFigure, ASkillBubbleRunsNoSequenceAndAnUnknownTypeOnlyStopsActing) {
  EXPECT_FLOAT_EQ(figure_->pushAction({.type = BattleDO::kSkillBubble, .params = {0}}), 0.1F);
  EXPECT_FALSE(figure_->isActing()) << "the next record may start in the same call";
  EXPECT_FLOAT_EQ(figure_->pushAction({.type = 42}), 0);
  EXPECT_FALSE(figure_->isActing());
}

TEST_F(BattleFigure, ADodgeCountsFromHomeAndADeathLeavesOnceTheQueueIsDry) {
  // The figure is put 300 points off its slot first. A dodge counted from where it stands would
  // end near home + 250, one counted from home near home - 50.
  figure_->setPosition(figure_->getOriginPosition() + engine::Vec2(300, 0));
  figure_->dodge();
  game_.wait(0.1F);
  EXPECT_NEAR(figure_->getPositionX(), figure_->getOriginPosition().x - 50, 1) << "own side dodges back and up";
  EXPECT_NEAR(figure_->getPositionY(), figure_->getOriginPosition().y + 50, 1);
  game_.wait(1);
  EXPECT_NEAR(figure_->getPositionX(), figure_->getOriginPosition().x, 0.01);

  // Death takes the figure off the field; without this reference it could be freed before the last
  // checks read it.
  const engine::Handle<BattleDO> kept(figure_);
  figure_->die(false);
  // Dying twice must not play the death twice or upset the removal, so the timings below are those
  // of a single death.
  figure_->die(false);
  // 100 hundredths make a wait of 1 s behind the death. The figure is therefore still on the field
  // 0.2 s after the movement's length, and gone 1.2 s later.
  figure_->pushAction({.type = BattleDO::kDelay, .params = {100}});
  EXPECT_TRUE(figure_->isRemoveWhenIdle());
  EXPECT_FALSE(figure_->getHpBar()->isVisible());
  game_.wait(lengthOf("Die") + 0.2F);
  EXPECT_NE(figure_->getParent(), nullptr) << "the queued wait plays first";
  game_.wait(1.2F);
  EXPECT_EQ(figure_->getParent(), nullptr);
}

TEST_F(BattleFigure, AFighterWithoutADisplayRowTakesWhatHappensToItWithoutAPicture) {
  // No display row has this id, so the figure is made without an armature. Each call below must
  // cope with that null and still keep the logic going: the health bar follows to 50 percent, and
  // the death removes the figure.
  const engine::Handle<BattleDO> stranger(BattleDO::create(987654, EnumRoleType::Monster, BattleSide::Enemy, 2, true));
  ASSERT_NE(stranger.get(), nullptr);
  scene_->getFieldLayer()->addChild(stranger.get());
  EXPECT_EQ(stranger->getArmature(), nullptr);
  EXPECT_EQ(stranger->getPosition(), BattleUtil::getOriginPosition(BattleSide::Enemy, 2));
  stranger->pushAction({.type = BattleDO::kEnter});
  stranger->updateAttr(0.5F, 0.25F);
  stranger->beenAtk(0, 0);
  stranger->dodge();
  stranger->bubbleDamage(120, true);
  stranger->showBuff(1, 2, 30);
  game_.wait(1);
  EXPECT_FLOAT_EQ(stranger->getHpBar()->getBar()->getPercentage(), 50);
  stranger->die(false);
  game_.wait(0.1F);
  EXPECT_EQ(stranger->getParent(), nullptr) << "with no death to play, it leaves at once";
}

TEST_F(BattleFigure, AFigureStaysBelowTheFeetOfItsNeighbourOneColumnUp) {
  // A column stands 82 points below the one before it, so a figure drawn taller than that covers the face and bars of
  // the neighbour behind it.
  int pairs = 0;
  for (const BattleSide side : {BattleSide::Own, BattleSide::Enemy}) {
    for (int slot = 1; slot <= 6; ++slot) {
      if (slot % 3 == 0) continue;  // the lowest column of its row
      const BattleRole* upper = battle_->getDS()->getRole(static_cast<uint8_t>(slot), side);
      const BattleRole* lower = battle_->getDS()->getRole(static_cast<uint8_t>(slot + 1), side);
      if (!upper || !lower || !upper->getDO() || !lower->getDO()) continue;
      ++pairs;
      const engine::Rect below = lower->getDO()->getWorldBoundingBox();
      // The figure's local height 0 is its ground line. Only y is read, in world space like the
      // box it is compared with.
      const float feet = upper->getDO()->convertToWorldSpace({50, 0}).y;
      EXPECT_LE(below.getMaxY(), feet) << "slot " << slot + 1 << " of side " << static_cast<int>(side);
      EXPECT_NEAR(upper->getDO()->getPositionY() - lower->getDO()->getPositionY(), 82, 0.01) << "the slots stay put";
    }
  }
  // Missing roles are skipped above, so without this count an empty formation would pass
  // unchecked.
  EXPECT_GE(pairs, 2) << "the story's first wave has neighbours on both sides";
}

TEST_F(BattleFigure, TheEnergyBarOfARoleWithoutASpellStaysEmpty) {
  BattleRole* role = figure_->getSoul();
  ASSERT_NE(role, nullptr);
  // 60 of 120 fills half the bar. A cost of 0 then must give an empty bar, not a division by zero,
  // even though the role still holds its 60.
  role->setSp(60);
  role->setSpCost(120);
  figure_->updateAttrBySoul();
  game_.wait(0.3F);
  EXPECT_FLOAT_EQ(figure_->getSpBar()->getBar()->getPercentage(), 50);
  role->setSpCost(0);
  figure_->updateAttrBySoul();
  game_.wait(0.3F);
  EXPECT_FLOAT_EQ(figure_->getSpBar()->getBar()->getPercentage(), 0);
}

TEST_F(BattleFigure, TwoEffectsAtTheHeadTakeTurnsEveryTwoSeconds) {
  constexpr int kStunned = 1;
  constexpr int kArmourBroken = 5;  // both drawn at the head
  engine::Node* head = figure_->getTopBuffContainer();
  // Answers the tag of the first visible effect, which is its status id, or 0 when none is
  // visible.
  const auto shown = [head]() -> int {
    for (engine::Node* effect : head->getChildren()) {
      if (effect->isVisible()) return effect->getTag();
    }
    return 0;
  };
  figure_->showBuff(kStunned, 1, 0);
  figure_->showBuff(kArmourBroken, 1, 0);
  // Showing an effect that is already there adds neither a list entry nor a second node, hence the
  // two children below.
  figure_->showBuff(kArmourBroken, 1, 0);
  EXPECT_EQ(figure_->getShownBuffs(), (std::vector<int>{kStunned, kArmourBroken}));
  ASSERT_EQ(head->getChildrenCount(), 2U);
  EXPECT_EQ(shown(), kArmourBroken) << "the newest shows first";
  // Turns last 2 s; the extra 0.05 s reads just after the switch and not on it.
  game_.wait(2.05F);
  EXPECT_EQ(shown(), kStunned);
  game_.wait(2);
  EXPECT_EQ(shown(), kArmourBroken);
  figure_->showBuff(kStunned, 1, 0);
  EXPECT_EQ(shown(), kStunned) << "an older effect shown again comes to the front";
  game_.wait(2.05F);
  EXPECT_EQ(shown(), kArmourBroken);

  figure_->hideBuff(kArmourBroken);
  EXPECT_EQ(figure_->getShownBuffs(), std::vector<int>{kStunned});
  EXPECT_EQ(shown(), kStunned);
  figure_->clearBuff();
  EXPECT_EQ(head->getChildrenCount(), 0U);
}

// The node and the record part ways here: once played, the effect's picture leaves the head, but
// its id stays in the list of shown effects.
TEST_F(BattleFigure, AnEffectThatDoesNotRepeatLeavesWhenItHasPlayed) {
  constexpr int kOnce = 901;
  // Row 901 is made up for this test. Its loop of 0 makes the effect play once, and its position
  // puts it in the head container.
  ASSERT_TRUE(CfgMgr::getInstance()->getXmlMgr()->parseTable(
      "SkillStatus.xml",
      "<table><row status_id='901' res_file='buffnot' res='Stun' effect_pos='1' loop='0'/></table>"));
  engine::Node* head = figure_->getTopBuffContainer();
  figure_->showBuff(kOnce, 1, 0);
  ASSERT_EQ(head->getChildrenCount(), 1U);
  game_.step(3);
  EXPECT_EQ(head->getChildrenCount(), 1U) << "still there once it has begun";
  game_.wait(ArmatureUtil::getMovementDuration("buffnot", "Stun") + 0.1F);
  EXPECT_EQ(head->getChildrenCount(), 0U);
  EXPECT_EQ(figure_->getShownBuffs(), std::vector<int>{kOnce});
}

TEST_F(BattleFigure, TheSceneShakesBackToRestAndZoomsTakeTheirOwnTime) {
  // A shake moves the scene itself, a zoom scales the stage inside it, so each is read from its
  // own node. After 1.1 s the one-second shake must have left no offset, or the scene would stay
  // crooked.
  scene_->shake(1, 1.0F, 0);
  game_.wait(0.3F);
  const engine::Vec2 shaken = scene_->getPosition();
  EXPECT_LE(std::abs(shaken.x), 15);
  EXPECT_LE(std::abs(shaken.y), 15);
  game_.wait(0.8F);
  EXPECT_EQ(scene_->getPositionX(), 0);
  EXPECT_EQ(scene_->getPositionY(), 0);

  scene_->scaleBattle(0.8F, 0);
  game_.wait(0.25F);
  EXPECT_FLOAT_EQ(scene_->getStage()->getScaleX(), 0.8F);
  scene_->scaleBattle(1, 0);
  // Read at 0.2 s and again at 0.35 s, on either side of the 0.3 s the return takes.
  game_.wait(0.2F);
  EXPECT_NE(scene_->getStage()->getScaleX(), 1) << "a zoom back to 1 takes 0.3 s";
  game_.wait(0.15F);
  EXPECT_FLOAT_EQ(scene_->getStage()->getScaleX(), 1);

  scene_->darkIn({}, 0);
  game_.wait(0.3F);
  EXPECT_TRUE(scene_->getDarkLayer()->isVisible());
  EXPECT_TRUE(figure_->isVisible()) << "with nobody named, every figure stays lit";
  scene_->darkOut(0);
  game_.wait(0.3F);
  EXPECT_FALSE(scene_->getDarkLayer()->isVisible());
}

// A reaction plans the way back when it begins; a window resized before the figure sets out on it sends it home to
// the slot of the new window all the same.
TEST_F(BattleFigure, AFigureThatIsAwayWhenTheWindowChangesComesBackToItsNewHome) {
  const struct {
    const char* reaction;
    std::function<void()> start;
    float away;  ///< when the window changes, with the way back still ahead
  } cases[] = {
      {"a dodge", [this] { figure_->dodge(); }, 0.2F},
      {"a knock-back", [this] { figure_->beenAtkToNewPursue(0, PursueStatus::Repulse, true); }, 0.5F},
      {"a throw", [this] { figure_->beenAtkToNewPursue(0, PursueStatus::Float, true); }, 0.1F},
  };
  // The sizes differ from case to case, so home moves each time and a figure that kept its old
  // target would miss it.
  const engine::Size windows[] = {{1301, 517}, {1024, 768}, {960, 640}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].start();
    game_.wait(cases[i].away);
    // Guards the case itself: if the reaction were already over, the resize would not catch the
    // figure away from home.
    ASSERT_TRUE(figure_->isActing()) << cases[i].reaction;
    game_.resize(windows[i]);
    game_.wait(3);
    EXPECT_FALSE(figure_->isActing()) << cases[i].reaction;
    const engine::Vec2 home = BattleUtil::getOriginPosition(BattleSide::Own, figure_->getSlot());
    EXPECT_EQ(figure_->getOriginPosition(), home) << cases[i].reaction;
    EXPECT_LT(figure_->getPosition().distance(home), 0.01F)
        << cases[i].reaction << " ends at " << figure_->getPositionX() << ", " << figure_->getPositionY() << " for "
        << home.x << ", " << home.y;
  }
  EXPECT_FLOAT_EQ(scene_->getStage()->getScale(), 1) << "the field is drawn in again";
}

// The zone's banner and the pursuers' cards come in to where the window is as they come, also when it has changed
// since they were sent on their way.
TEST_F(BattleFigure, TheBannerAndThePursuersCardsComeInToTheMiddleOfAWindowResizedOnTheirWay) {
  scene_->getUI()->showName("The Whispering Woods");
  game_.wait(0.05F);
  game_.resize({1301, 517});
  game_.wait(0.17F);  // the banner has just come in
  // Taken after the resize and from the director, since the scene is laid out in its units and not
  // in the pixels asked for.
  const engine::Size window = engine::director().getWinSize();
  const lumo::Widget* banner = game_.find("labelChapterName");
  ASSERT_NE(banner, nullptr);
  EXPECT_NEAR(banner->getPositionX(), window.width / 2 + 25, 4);
  EXPECT_NEAR(banner->getPositionY(), window.height / 2 + 100, 1);

  scene_->getUI()->skillPrepare(std::vector<uint32_t>{10001, 10002, 10003}, EnumRoleType::Hero, 0);
  game_.wait(0.2F);
  game_.resize({1024, 768});
  game_.wait(0.75F);  // the last has just come in
  const engine::Size now = engine::director().getWinSize();
  const std::vector<SkillPrepare*> cards = game_.findEvery<SkillPrepare>();
  ASSERT_EQ(cards.size(), 3U);
  for (size_t i = 0; i < cards.size(); ++i) {
    const float width = cards[i]->getWidth();
    // The cards come in 0.2 s apart, the first 0.5 s after the call, and then drift left by 10
    // points in 0.8 s. At 0.95 s they have drifted for 0.45, 0.25 and 0.05 s, which makes 5.625,
    // 3.125 and 0.625 points.
    const float drift = 10 * (0.95F - 0.5F - 0.2F * static_cast<float>(i)) / 0.8F;
    EXPECT_NEAR(cards[i]->getPositionX(), now.width / 2 + (static_cast<float>(i) - 1) * width - drift, 1.5F) << i;
    EXPECT_NEAR(cards[i]->getPositionY(), now.height / 2, 0.5F) << i;
  }
}

TEST_F(BattleFigure, AFigureThatOutlivesItsBattleStrikesWithoutIt) {
  const engine::Handle<BattleDO> kept(figure_);
  // From here on the battle is gone, so the test keeps to the figure and leaves battle_ alone. The
  // attack must still run to its end and free the queue.
  BattleMgr::destroy();
  game_.step();
  ASSERT_NE(figure_->getParent(), nullptr) << "the field stays up until the scene goes";
  figure_->attack("Attack");
  game_.wait(lengthOf("Attack") + 0.2F);
  EXPECT_FALSE(figure_->isActing());
}

TEST_F(BattleFigure, TheSpeedButtonsFollowLevelAndVip) {
  BattleUI* hud = scene_->getUI();
  // Undoes the pause from the set-up, as this test works on the running battle's buttons.
  battle_->resume();
  // The stand-in's first VIP row with triple speed.
  const VipCfg* triple = cfgRowIf<VipCfg>([](const VipCfg& row) { return row.getTriplebattle() > 0; });
  ASSERT_NE(triple, nullptr);
  // VIP level 0 serves below as the player without triple speed, so the row found must ask for
  // more than that.
  ASSERT_GT(triple->getLevel(), 0);

  player().setLv(1);
  game_.tap("btnSpeed1");
  EXPECT_EQ(hud->getShownSpeed(), 1) << "locked below the level of double speed";
  EXPECT_TRUE(game_.showsText("Double speed opens at level"));
  game_.tap("btnManual");
  EXPECT_FALSE(hud->isAutoFight());

  player().setLv(30);
  player().setVipLv(0);
  game_.wait(1.2F);
  game_.tap("btnSpeed1");
  EXPECT_EQ(hud->getShownSpeed(), 2);
  EXPECT_EQ(battle_->getBattleSpeed(), 2);
  // The button's number is the speed now shown, and a tap moves to the next. With 2 as the highest
  // allowed, the tap wraps round to 1.
  game_.tap("btnSpeed2");
  EXPECT_EQ(hud->getShownSpeed(), 1) << "triple speed wants its VIP level";
  EXPECT_EQ(hud->getPropalMaxSpeed(), 2);

  player().setVipLv(static_cast<uint32_t>(triple->getLevel()));
  // The button shows the mode being left: tapping btnManual switches auto fight on, tapping
  // btnAuto switches it off.
  game_.tap("btnManual");
  EXPECT_TRUE(hud->isAutoFight());
  EXPECT_EQ(hud->getShownSpeed(), 3) << "auto fight runs at the fastest speed allowed";
  EXPECT_EQ(battle_->getBattleSpeed(), 3);
  game_.tap("btnAuto");
  EXPECT_FALSE(battle_->isAutoFight());
  EXPECT_EQ(hud->getShownSpeed(), 3) << "manual keeps the speed";

  auto* percent = hud->findOptional<lumo::Label>("labelBossProgress");
  ASSERT_NE(percent, nullptr);
  // Shares outside 0 to 1 are clamped before they are written: 1.5 reads 100%, not 150%, and -0.2
  // reads 0%.
  hud->setBossPercentage(1.5F);
  EXPECT_EQ(percent->getString(), "100%");
  hud->setBossPercentage(-0.2F);
  EXPECT_EQ(percent->getString(), "0%");
}

}  // namespace
}  // namespace velmora
