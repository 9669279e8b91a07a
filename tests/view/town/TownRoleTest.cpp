/*
 * Drives the town's figures (players, townspeople and monsters) in a game started bare for each
 * test, and checks what a caller can see: the movement played, the position, the speech and the
 * callbacks. The movement table is tested first, by itself and without a scene. The other tests
 * create a figure, put it into the scene, get it loaded and then advance time by steps or waits.
 * An expectation right after a call therefore tells what happens at once, and one after a wait
 * what the ticks bring.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/entry/role/MonsterPlayer.h"
#include "Classes/view/entry/role/RoleNPC.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "engine/armature/Armature.h"
#include "lumo/widget/Label.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

// The endings of the names decide: Move_flip becomes the leftward twin of Move and gets no key of
// its own, while Wave0 is listed under the key Wave and serves both facings.
TEST(MovementTableTest, KeysTwinsAndUnmirroredMovements) {
  MovementTable table;
  table.add({"Standby", "Move", "Move_flip", "Wave0"});
  EXPECT_THAT(table.keys, ElementsAre("Standby", "Move", "Wave"));
  EXPECT_THAT(table.leftward,
              UnorderedElementsAre(Pair("Standby", "Standby"), Pair("Move", "Move_flip"), Pair("Wave", "Wave0")));

  struct Case {
    const char* key;
    bool flipped;
    const char* movement;
    float scaleX;
  };
  // Facing left, a key with a twin plays the twin unscaled, and one without is mirrored by a scale
  // of -1. Wave0 is not mirrored for either facing. An unknown key gives an empty movement and a
  // scale of 1.
  for (const Case& c : {Case{"Move", true, "Move_flip", 1}, Case{"Standby", true, "Standby", -1},
                        Case{"Wave", true, "Wave0", 1}, Case{"Wave", false, "Wave0", 1}, Case{"Move", false, "Move", 1},
                        Case{"Standby", false, "Standby", 1}, Case{"Jump", true, "", 1}}) {
    const MovementTable::Choice choice = table.choose(c.key, c.flipped);
    EXPECT_EQ(choice.movement, c.movement) << c.key << (c.flipped ? " facing left" : "");
    EXPECT_EQ(choice.scaleX, c.scaleX) << c.key << (c.flipped ? " facing left" : "");
  }
}

TEST(MovementTableTest, GesturesLeaveOutTheWalkTheStanceAndWithFourKeysTheCurrentOne) {
  MovementTable three;
  three.add({"Standby", "Move", "Wave"});
  EXPECT_THAT(three.gestures("Wave"), ElementsAre("Wave")) << "the only gesture, even when it plays already";

  MovementTable two;
  two.add({"Standby", "Wave"});
  // With two keys there is no gesture at all, although Wave is neither the stance nor the walk.
  EXPECT_TRUE(two.gestures("").empty());

  MovementTable four;
  four.add({"Standby", "Move", "Wave", "Bow"});
  // With a fourth key there is another gesture to choose, so the one that is playing drops out and
  // a repeat is avoided.
  EXPECT_THAT(four.gestures("Wave"), ElementsAre("Bow"));
  MovementTable onlyStances;
  onlyStances.add({"Standby", "Move", "Standby", "Move"});
  EXPECT_TRUE(onlyStances.gestures("Standby").empty()) << "nothing eligible, so nothing is drawn for ever";

  // A fighter's armature, as the recruiting hall and the arena show it: never fallen or struck outside a battle.
  MovementTable fighter;
  fighter.add({"Standby", "Move", "Wave", "Battle_standby", "JumpIn", "Attack", "Been_attack", "Rush", "Back", "Die",
               "Jump_1", "Lying_1", "Lying_4", "Retreat_2", "Disabled_1"});
  // Of the battle movements Attack alone counts as a gesture. The battle stance, the jumps, the
  // hits and the numbered movements are all left out.
  EXPECT_THAT(fighter.gestures("Standby"), ElementsAre("Wave", "Attack"));
}

// Starts a bare game for each test and offers helpers that look past the role at its armature.
// Those helpers dereference the armature unchecked or hand it on as it is, so they are meant for a
// loaded figure.
class TownRoleTest : public testing::Test {
 protected:
  static constexpr int kAren = 10001;
  static constexpr int kSmith = 1;  // stands still
  static constexpr int kWren = 5;   // strolls

  TownRoleTest() { game_.launchBare(); }

  // Takes the role in its own type and returns it, so a create call can be wrapped in place. The
  // position is set before the figure enters the scene, so its first tick starts from there.
  template <class Role>
  Role* place(Role* role, Vec2 at = {500, 200}) {
    role->setPosition(at);
    game_.scene().addChild(role, 100);
    return role;
  }
  static engine::Armature* armatureOf(const HomeRole& role) { return role.getArmature(); }
  // Names the movement that the armature itself runs, independent of what the role reports through
  // getCurrentAction.
  static std::string playing(const HomeRole& role) {
    return role.getArmature()->getAnimation()->getCurrentMovementId();
  }

  test::Game game_;
};

TEST_F(TownRoleTest, WhatIsAskedBeforeTheLoadPlaysOnArrival) {
  RolePlayer* hero = place(RolePlayer::create(false, kAren, 300));
  // No gesture can be chosen yet, hence -1, but the request is kept: after the load the figure is
  // neither standing nor walking.
  EXPECT_EQ(hero->playRandomAction(), -1);
  hero->talk("Hello");
  EXPECT_FALSE(hero->isTalking()) << "no bubble before the figure is there";
  // With false the load is done when the call returns, so the figure can be checked without a
  // wait.
  hero->load(false);
  ASSERT_TRUE(hero->isLoaded());
  EXPECT_NE(hero->getCurrentAction(), HomeRole::kStandby);
  EXPECT_NE(hero->getCurrentAction(), HomeRole::kMove);
  game_.wait(5);
  EXPECT_EQ(hero->getCurrentAction(), HomeRole::kStandby) << "a gesture returns to standing";

  hero->talk("Hello");
  // A bubble is looked for after one step, and six more seconds outlast it.
  game_.step();
  EXPECT_TRUE(hero->isTalking());
  game_.wait(6);
  EXPECT_FALSE(hero->isTalking());
}

TEST_F(TownRoleTest, AWalkingFigureTakesATapWhereItWasSeenAMomentAgo) {
  RolePlayer* hero = place(RolePlayer::create(true, kAren, 300), {500, 200});
  hero->load(false);
  int taps = 0;
  hero->setTouchCallfunc([&taps](HomeRole*) { ++taps; });
  game_.step();
  hero->move({1100, 200});  // 300 points a second, from a body 80 wide over 460 to 540
  // In a tenth of a second the body moves about 30 points and covers 490 to 570, so x 470 lies
  // outside it now but lay inside when the walk began.
  game_.wait(0.1f);
  game_.tap(Vec2(470, 240));
  EXPECT_EQ(taps, 1) << "just left, and still seen there";
  game_.wait(1);
  game_.tap(Vec2(470, 240));
  EXPECT_EQ(taps, 1) << "long gone";
  // A point given in the figure's own coordinates follows it, so this tap meets the body wherever
  // the walk has brought it.
  game_.tap(hero->convertToWorldSpace(Vec2(40, 40)));
  EXPECT_EQ(taps, 2);
}

TEST_F(TownRoleTest, OnlyAForcedRequestRestartsTheCurrentMovement) {
  RolePlayer* hero = place(RolePlayer::create(false, kAren, 300));
  hero->load(false);
  game_.wait(0.5f);
  const auto frame = [hero] { return hero->getArmature()->getAnimation()->getCurrentFrame(); };
  const int before = frame();
  // The frame has to have moved on from 0, or the restart checked below could not be told from a
  // movement that never ran.
  ASSERT_GT(before, 0);
  hero->playAction(HomeRole::kStandby, false);
  EXPECT_GE(frame(), before);
  hero->playAction(HomeRole::kStandby, true);
  EXPECT_EQ(frame(), 0);
}

// Follows two walks to the left and then a turn. A walk that is replaced must report nothing, and
// the movement may restart only when the facing changes.
TEST_F(TownRoleTest, WalksFaceTheirWayAndANewWalkCancelsTheOld) {
  RolePlayer* hero = place(RolePlayer::create(false, kAren, 300));
  hero->load(false);
  std::vector<std::string> calls;
  hero->setCallfuncMoveEnd([&calls] { calls.push_back("end"); });

  hero->move({200, 200}, [&calls] { calls.push_back("first"); });
  game_.step(2);
  EXPECT_TRUE(hero->isMoving());
  EXPECT_EQ(playing(*hero), HomeRole::kMove);
  EXPECT_EQ(armatureOf(*hero)->getScaleX(), -1) << "mirrored: the puppet has no twin facing left";
  game_.wait(0.2f);
  const int frameBefore = hero->getArmature()->getAnimation()->getCurrentFrame();

  // At 300 points a second the figure is near x 430 by now, so the new goal at 100 still lies to
  // its left.
  hero->move({100, 200}, [&calls] { calls.push_back("second"); });
  game_.step(2);
  EXPECT_GE(hero->getArmature()->getAnimation()->getCurrentFrame(), frameBefore) << "still leftwards: no restart";
  game_.wait(2);
  EXPECT_FALSE(hero->isMoving());
  EXPECT_EQ(hero->getPosition(), Vec2(100, 200));
  // The callback for every walk's end comes before the walk's own. One end for two walks shows
  // that the replaced walk was dropped without a report.
  EXPECT_THAT(calls, ElementsAre("end", "second"));
  EXPECT_EQ(hero->getCurrentAction(), HomeRole::kStandby);

  hero->move({400, 200});
  // The walk from 100 has come about 90 points, to near 190, so the next goal at 50 lies behind
  // the figure and makes it turn.
  game_.wait(0.3f);
  EXPECT_EQ(armatureOf(*hero)->getScaleX(), 1);
  const int frameRightwards = hero->getArmature()->getAnimation()->getCurrentFrame();
  hero->move({50, 200});
  game_.step(2);
  EXPECT_EQ(armatureOf(*hero)->getScaleX(), -1);
  EXPECT_LT(hero->getArmature()->getAnimation()->getCurrentFrame(), frameRightwards) << "turning round restarts it";
}

TEST_F(TownRoleTest, AWalkKeepsWhatElseMovedTheFigureAndOneToWhereItStandsEndsAtOnce) {
  RolePlayer* hero = place(RolePlayer::create(false, kAren, 300), {100, 200});
  hero->load(false);
  std::vector<std::string> calls;
  hero->setCallfuncMoveEnd([&calls] { calls.push_back("end"); });

  hero->move({400, 200}, [&calls] { calls.push_back("done"); });
  // The walk of 300 points takes one second, so the push below comes half way.
  game_.wait(0.5f);
  ASSERT_TRUE(hero->isMoving());
  hero->setPositionY(hero->getPositionY() + 30);  // a push from elsewhere, as the server's correction may give
  game_.wait(1);
  EXPECT_FALSE(hero->isMoving());
  // The push of 30 survives to the end: 200 becomes 230. A walk thus adds its own share of the way
  // at each tick; setting points on a fixed line would have undone the push.
  EXPECT_EQ(hero->getPosition(), Vec2(400, 230));
  EXPECT_THAT(calls, ElementsAre("end", "done"));

  calls.clear();
  // Even a walk of no length calls back from a tick and not from inside move, so a caller can
  // finish its own work before the callbacks run.
  hero->move(hero->getPosition(), [&calls] { calls.push_back("there"); });
  EXPECT_TRUE(calls.empty()) << "a walk sets off at the next tick";
  game_.step();
  EXPECT_FALSE(hero->isMoving());
  EXPECT_THAT(calls, ElementsAre("end", "there"));
  EXPECT_EQ(hero->getCurrentAction(), HomeRole::kStandby);

  // Stopped on its way, a walk calls back nothing.
  hero->move({100, 230}, [&calls] { calls.push_back("stopped"); });
  game_.wait(0.2f);
  hero->stop();
  // Long enough for the rest of the walk, had it gone on: about 240 points remain, less than a
  // second's way.
  game_.wait(2);
  EXPECT_THAT(calls, ElementsAre("end", "there"));
  EXPECT_GT(hero->getPositionX(), 100);
}

// Townspeople load by themselves once they are in the scene, and a pause holds that load back as
// well. resumeMove has to let it go on, or the figure would stay unloaded for good.
TEST_F(TownRoleTest, APauseBeforeTheLoadDoesNotHideTheFigureForGood) {
  RoleNPC* wren = place(RoleNPC::create(kWren, 100, 0.5f));
  wren->pauseMove();
  game_.wait(1);
  EXPECT_FALSE(wren->isLoaded());
  wren->resumeMove();
  EXPECT_TRUE(game_.waitUntil([wren] { return wren->isLoaded(); }, 2));
}

TEST_F(TownRoleTest, TownspeopleStandOrStrollWithinTheirRange) {
  RoleNPC* smith = place(RoleNPC::create(kSmith, 100, 0), {420, 250});
  const NpcCfg& row = *cfgRow<NpcCfg>(kWren);
  // The second figure is placed on the coordinate from its own row, since its range is measured
  // from there.
  const Vec2 home = row.getCoordinate();
  const Vec2 range = row.getRelative_coordinate();
  RoleNPC* wren = place(RoleNPC::create(kWren, 100, 0), home);
  smith->runLoopAction();
  wren->runLoopAction();
  bool strolled = false;
  // Looks once a second for half a minute. The standing figure must keep its exact position, while
  // the strolling one has half a point of tolerance at the edge of its range.
  for (int second = 0; second < 30; ++second) {
    game_.wait(1);
    EXPECT_EQ(smith->getPosition(), Vec2(420, 250));
    const Vec2 offset = wren->getPosition() - home;
    EXPECT_LE(std::abs(offset.x), std::abs(range.x) + 0.5f);
    EXPECT_LE(std::abs(offset.y), std::abs(range.y) + 0.5f);
    // Staying at home would also satisfy the range, so the test asks for at least one sighting
    // more than a point away.
    strolled |= offset.length() > 1;
  }
  EXPECT_TRUE(strolled);
}

TEST_F(TownRoleTest, ATappedNpcCallsBackAndSpeaksOnlyWhenSilent) {
  RoleNPC* smith = place(RoleNPC::create(kSmith, 100, 0), {500, 200});
  int taps = 0;
  smith->setTouchCallfunc([&taps](HomeRole*) { ++taps; });
  game_.wait(0.5f);
  game_.tap(Vec2(500, 260));
  // The callback comes with the tap, but speech is looked for after one more step.
  game_.step();
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(smith->isTalking());
  game_.wait(1);
  game_.tap(Vec2(500, 260));
  // Speech does not hold back the callback: the second tap counts although the first one's bubble
  // is still up.
  EXPECT_EQ(taps, 2);
  EXPECT_TRUE(smith->isTalking());
}

// The first argument of create marks the player's own figure. Both figures are set up alike apart
// from that, so it alone accounts for the difference in how they answer a tap.
TEST_F(TownRoleTest, TheOwnFigureGesturesOnATapWhileStandingAndOthersIgnoreTaps) {
  RolePlayer* own = place(RolePlayer::create(true, kAren, 300), {300, 200});
  RolePlayer* other = place(RolePlayer::create(false, kAren, 300), {700, 200});
  std::vector<int> gestures;
  own->setCallfuncRandom([&gestures](int index) { gestures.push_back(index); });
  own->setTouchPlaySoundAction(true);
  other->setTouchPlaySoundAction(true);
  int otherTaps = 0;
  other->setTouchCallfunc([&otherTaps](HomeRole*) { ++otherTaps; });
  own->load(false);
  other->load(false);
  // Gives both figures time to settle into standing, as a walking one would not gesture.
  game_.wait(5);

  game_.tap(Vec2(300, 250));
  ASSERT_EQ(gestures.size(), 1u);
  // The callback hands over an index into getMovementList, and the entry there has to be the
  // action that now plays.
  EXPECT_EQ(own->getMovementList().at(static_cast<size_t>(gestures[0])), own->getCurrentAction());
  EXPECT_NE(own->getCurrentAction(), HomeRole::kStandby);

  game_.tap(Vec2(700, 250));
  EXPECT_EQ(otherTaps, 0);

  own->move({100, 200});
  game_.step(2);
  // Taps the figure itself and not a fixed point, because it has left its place.
  game_.tap(own);
  EXPECT_EQ(gestures.size(), 1u) << "no gesture while walking";
}

TEST_F(TownRoleTest, ANameShowsOnceLoadedUnlessItIsEmptyAndColoured) {
  RolePlayer* hero = place(RolePlayer::create(false, kAren, 300));
  // Searches anew at each call, as the label appears only when a name that is not empty is set.
  const auto label = [this, hero] { return game_.findEvery<lumo::Label>(hero); };
  hero->load(false);
  EXPECT_TRUE(label().empty()) << "a player's figure starts without a name";
  hero->setAvatarName("", Color::kWhite, 16);
  EXPECT_TRUE(label().empty());
  hero->setAvatarName("Mira");
  ASSERT_EQ(label().size(), 1u);
  EXPECT_EQ(label().front()->getString(), "Mira");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

class MonsterPlayerTest : public testing::Test {
 protected:
  static constexpr uint32_t kWolf = 403012;
  static constexpr uint32_t kFrog = 401001;

  MonsterPlayerTest() { game_.launchBare(); }
  test::Game game_;
};

// Follows one monster through its loads: a second request is refused while the first is under way,
// and the first one's id stays.
TEST_F(MonsterPlayerTest, StandsOnceLoadedAndKeepsTheFirstOfTwoLoads) {
  MonsterPlayer* wolf = MonsterPlayer::create(kWolf, false, false);
  ASSERT_NE(wolf, nullptr);
  wolf->setPosition(500, 200);
  game_.scene().addChild(wolf, 100);
  // Asking for an animation before the load is allowed and answers 0.
  EXPECT_EQ(wolf->playAnim(RoleAction::Attack), 0) << "nothing to play yet";

  EXPECT_TRUE(wolf->load(kWolf, true));
  EXPECT_FALSE(wolf->load(kFrog, true)) << "a load is under way";
  ASSERT_TRUE(game_.waitUntil([wolf] { return wolf->isLoaded(); }, 3));
  EXPECT_EQ(wolf->getMonsterId(), kWolf);
  // Unlike the town's players, a loaded monster rests in its battle stance.
  EXPECT_EQ(wolf->getArmature()->getAnimation()->getCurrentMovementId(), "Battle_standby");

  // Id 0 means the monster that is already there, so the call succeeds and the figure stays
  // loaded.
  EXPECT_TRUE(wolf->load(0, false)) << "the same monster again";
  EXPECT_TRUE(wolf->isLoaded());
  // An id without a monster is reported by the return value.
  EXPECT_FALSE(wolf->load(987654, false));
}

TEST_F(MonsterPlayerTest, ATapReachesItsCallback) {
  MonsterPlayer* frog = MonsterPlayer::create(kFrog, true, false);
  frog->setPosition(500, 200);
  game_.scene().addChild(frog, 100);
  int taps = 0;
  frog->setTouchCallfunc([&taps](MonsterPlayer*) { ++taps; });
  // The callback is in place before touches are switched on. The first tap lands 40 points above
  // the monster's position, the second 300 points to its side.
  frog->setTouchEnabled(true, true);
  game_.tap(Vec2(500, 240));
  EXPECT_EQ(taps, 1);
  game_.tap(Vec2(800, 240));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace velmora
