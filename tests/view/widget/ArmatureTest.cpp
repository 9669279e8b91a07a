/*
 * Checks when the armature widget loads, what it plays and how many holds it keeps on the shared
 * loader. The holds are the thread through the tests: they are counted per source while widgets
 * change their source, are destroyed during a load or leave the scene, and must end at the number
 * of widgets that show it. Loads asked for as async are waited for through the loader; the others
 * are ready when the call returns.
 */
#include "Classes/view/common/widget/Armature.h"

#include "Classes/app/armature/ArmatureLoader.h"
#include "engine/armature/Armature.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

class ArmatureWidgetTest : public WidgetTest {
 protected:
  static constexpr char kHero[] = "hero/10001/data.xml";
  static constexpr char kShine[] = "ui_effect/homeiconshine/data.xml";

  // The loader counts under the full path, while widgets are given the path below animate.
  static int holds(const std::string& source) {
    return ArmatureLoader::getInstance()->getHoldCount("animate/" + source);
  }
  static const engine::ArmatureAnimation& animationOf(const Armature* widget) {
    return *widget->getRenderer()->getAnimation();
  }
  void finishLoads() {
    game_.waitUntil([] { return !ArmatureLoader::getInstance()->isBusy(); });
  }
};

TEST_F(ArmatureWidgetTest, PlaysTheLastRequestOnceItHasLoaded) {
  Armature* hero = show(Armature::create(), {{"src", kHero}, {"async", "true"}, {"movementid", "Standby"}});
  std::vector<bool> loads;
  hero->setLoadCallfunc([&](Armature*, bool success) { loads.push_back(success); });
  // Comes before the load is done, so it is remembered and takes the place of Standby from the
  // attributes.
  hero->play("Move");
  hero->setContentSize({10, 10});  // a redraw starts no second load
  EXPECT_FALSE(hero->isContainMovementId("Move"));

  finishLoads();
  hero->play("NoSuchMovement");
  EXPECT_EQ(animationOf(hero).getCurrentMovementId(), "Move");
  EXPECT_EQ(holds(kHero), 1);

  // Announces the missing file first, so that the failed load is taken as expected.
  game_.expectMissing("absent");
  hero->setSource("absent/data.xml");
  finishLoads();
  EXPECT_THAT(loads, testing::ElementsAre(true, false));
  EXPECT_EQ(hero->getRenderer(), nullptr);
}

TEST_F(ArmatureWidgetTest, GivesBackExactlyWhatItTook) {
  Armature* keeper = show(Armature::create(kHero));
  // Nothing holds this widget, so it is gone before its load ends. Its callback must stay silent
  // and its hold must be returned.
  Armature::create(kHero, true)->setLoadCallfunc([](Armature*, bool) { ADD_FAILURE() << "called back after its end"; });
  Armature* idle = Armature::create();
  idle->setAutoLoad(false);
  idle->setSource(kHero);
  Armature* changed = show(Armature::create(kHero, true));
  changed->setSource(kShine);
  finishLoads();
  // The keeper alone counts: the idle widget took nothing, and the changed one gave up this source
  // during its load.
  EXPECT_EQ(holds(kHero), 1);
  EXPECT_EQ(holds(kShine), 1);

  // A repeated load of the same source must not add a hold, so two widgets make 2 below.
  changed->load();
  finishLoads();
  keeper->setSource(kShine);
  EXPECT_EQ(holds(kHero), 0);
  EXPECT_EQ(holds(kShine), 2);
  keeper->removeFromParent();
  changed->removeFromParent();
  EXPECT_EQ(holds(kShine), 0);
}

TEST_F(ArmatureWidgetTest, ForwardsEventsToCallbacksThatMayDestroyIt) {
  Armature* hero = show(Armature::create(kHero));
  std::vector<std::string> events;
  hero->setFrameEventCallfunc(
      [&](Armature*, engine::Bone*, const std::string& event, int, int) { events.push_back(event); });
  hero->setMovementEventCallfunc([&](Armature* sender, Armature::MovementEventType type, const std::string& movement) {
    if (type != Armature::MovementEventType::Complete) return;
    // Destroys the widget in the midst of its own callback; the movement's name must still be
    // readable on the next line.
    sender->removeFromParent();
    events.push_back(movement);
  });
  std::vector<std::string> expected = hero->getMovementEvtList("Attack");
  ASSERT_FALSE(expected.empty());
  expected.emplace_back("Attack");

  hero->play("Attack");
  game_.wait(hero->getMovementDuration("Attack") + 0.1f);
  EXPECT_EQ(events, expected);
  EXPECT_EQ(holds(kHero), 0);
}

TEST_F(ArmatureWidgetTest, StaysPausedOnEnteringAndHasNoRandomChoiceAmongNone) {
  Armature* shine = Armature::create(kShine);
  shine->play("Shine");
  shine->gotoAndPause(7);
  // The named movement is excluded from the choice, which leaves none, so the pause at frame 7
  // must hold.
  show(shine)->playRandom("Shine");
  game_.step(5);
  EXPECT_EQ(animationOf(shine).getCurrentFrame(), 7);
  shine->resume();
  game_.step(5);
  EXPECT_GT(animationOf(shine).getCurrentFrame(), 7);
}

}  // namespace
}  // namespace velmora
