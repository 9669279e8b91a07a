/*
 * Sends simulated touches to widgets, buttons and a list, and checks which phases are reported,
 * who receives them and how the widget looks afterwards. Most tests build a tree from markup,
 * register a listener and compare the phases it heard or the clicks among them. Time matters for
 * long presses, cool-downs and scaling, so the stage's clock is moved on by hand between the
 * touches.
 */
#include "engine/core/Director.h"
#include "tests/lumo/LumoTest.h"

namespace lumo {
namespace {

using testing::ElementsAre;
using enum TouchType;
using Touches = LumoTest;
using Buttons = LumoTest;

// The middle of a 100 by 50 widget whose lower left corner is at 100,100, the place most tests
// here use.
constexpr Vec2 kInside{150, 125};
constexpr Vec2 kOutside{400, 400};

TEST_F(Touches, AWidgetReportsEachPhase) {
  listenTo(show("<t:box pos='100,100' size='100,50' touchenabled='1' enablelongpress='1' longpressinterval='0.5'/>"));
  stage.tap(kInside);
  // Exchanging the list for an empty one lets the next gesture be compared without the phases of
  // this one.
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre(Began, Pressed, Ended, Click));
  stage.tap(kOutside);
  // A touch that misses the widget still reports Began; Pressed is what tells a hit.
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre(Began));
  stage.hold(kInside, 0.6f);
  // After 0.6 seconds the interval of 0.5 has passed, and the long press takes the place of the
  // click.
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre(Began, Pressed, LongPress, Ended));
  stage.drag(kInside, kOutside, 0);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre(Began, Pressed, Moved, Ended));

  stage.press(kInside);
  stage.moveTo(kOutside, 0);
  stage.moveTo(kInside, 0);
  stage.wait(1);
  stage.release();
  EXPECT_THAT(heard, ElementsAre(Began, Pressed, Moved, Moved, Ended, Click)) << "leaving ends the long press for good";
}

TEST_F(Touches, AncestorsAndTheSceneDecideWhetherATouchIsTaken) {
  // The handle keeps the tree alive while it is out of the scene further down. The extension moves
  // the left edge of the touch area from 100 to 80, so x 81 hits, but adds nothing below, so y 99
  // misses.
  const engine::Handle root = show(R"(<t:box pos="100,100">
      <t:box id="target" size="100,50" touchenabled="true" touchextend2="20,-1"/></t:box>)");
  listenTo(find("target"));
  stage.tap({81, 125});
  EXPECT_EQ(clicks(), 1);
  stage.tap({150, 99});

  root->setEnabled(false);
  EXPECT_EQ(find("target")->getDisplayedColor(), Widget::kDarkTint);
  stage.tap(kInside);
  root->setEnabled(true);
  EXPECT_EQ(find("target")->getDisplayedColor(), Color::kWhite);
  root->setVisible(false);
  stage.tap(kInside);
  root->setVisible(true);
  // Leaving the scene switches touch off for the target, and adding the tree back does not switch
  // it on. The tap is lost until touch is enabled again.
  root->removeFromParent();
  stage.scene().addChild(root);
  stage.tap(kInside);
  EXPECT_EQ(clicks(), 1);

  find("target")->setTouchEnabled(true);
  stage.tap(kInside);
  EXPECT_EQ(clicks(), 2);
}

TEST_F(Touches, SwallowingCountsOnlyAfterTouchIsOn) {
  // Attributes take effect in the order they are written. The left box asks to swallow before
  // touch is on, which has no effect, so a tap at x 50 reaches the box under it; the right box
  // asks afterwards and keeps the tap at x 150.
  show(R"(<t:box><t:box id="under" size="200,50" touchenabled="true"/>
      <t:box size="100,50" swallowtouch="true" touchenabled="true"/>
      <t:box x="100" size="100,50" touchenabled="true" swallowtouch="true"/></t:box>)");
  listenTo(find("under"));
  stage.tap({150, 25});
  EXPECT_EQ(clicks(), 0);
  stage.tap({50, 25});
  EXPECT_EQ(clicks(), 1);
}

TEST_F(Touches, ACallbackMayDestroyItsWidgetInAnyPhase) {
  for (const TouchType phase : {Began, Pressed, Moved, LongPress, Ended, Click}) {
    // A weak handle does not keep the button alive, so a null pointer at the end proves that it
    // was destroyed. The cool-down and the scaling are set so that both are in play when the
    // widget goes.
    const engine::WeakHandle button(show("<t:button pos='100,100' size='100,50' cd='1' scalemode='1'/>"));
    // Long press is enabled for its own round alone, since a long press would take the place of
    // the click that another round waits for.
    button->enableLongPress(phase == LongPress);
    button->setTouchCallfunc([phase](Widget* widget, TouchType type) {
      if (type == phase) widget->removeFromParent();
    });
    stage.step();
    stage.drag(kInside, kInside + Vec2(5, 0), 1.2f);
    EXPECT_EQ(button.get(), nullptr) << static_cast<int>(phase);
  }
}

TEST_F(Buttons, ShowOneStateAtATime) {
  auto* button = show<Button>(R"(<t:button pos="100,100" size="100,50">
      <a:up><t:box width="100%" height="100%"/></a:up><a:down><t:box/></a:down><a:disabled><t:box/></a:disabled>
    </t:button>)");
  const auto shown = [button] {
    return std::array{button->getUpState()->isVisible(), button->getDownState()->isVisible(),
                      button->getDisabledState()->isVisible()};
  };
  // The percentages of the up state are resolved against the button, giving 100 by 50.
  EXPECT_EQ(button->getUpState()->getContentSize(), Size(100, 50));
  stage.press(kInside);
  EXPECT_THAT(shown(), ElementsAre(false, true, false));
  stage.release();
  EXPECT_THAT(shown(), ElementsAre(true, false, false));
  button->setEnabled(false);
  EXPECT_THAT(shown(), ElementsAre(false, false, true));
  button->setEnabled(true);
  EXPECT_THAT(shown(), ElementsAre(true, false, false));
}

TEST_F(Buttons, ShrinkFromTheirRestingScaleEvenWhilePaused) {
  const Widget* button = show("<t:button pos='100,100' size='100,50' scalemode='1' scale='2'/>");
  // The second paused round starts from the scale the first one left, so it fails if the way back
  // to rest stood still during the pause.
  for (const bool paused : {false, true, true}) {
    if (paused) engine::Director::getInstance().pause();
    stage.press(kInside);
    stage.wait(0.1f);
    // Pressing takes 5 percent off the resting scale: 2 * 0.95 = 1.9.
    EXPECT_FLOAT_EQ(button->getScale(), 1.9f);
    stage.release();
    stage.wait(0.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 2);
  }
}

TEST_F(Buttons, ACoolDownEndsByTimeByANewLengthAndByLeavingTheScene) {
  const engine::Handle button = show<Button>("<t:button pos='100,100' size='100,50' cd='1.5'/>");
  listenTo(button);
  stage.tap(kInside);
  // The first click is dropped here. The three counted below come after the time ran out, after
  // the new length was set and after the button returned to the scene.
  heard.clear();
  stage.tap(kInside);
  EXPECT_THAT(heard, ElementsAre());

  stage.wait(1.5f);
  stage.tap(kInside);
  button->setCD(60);
  stage.tap(kInside);
  button->removeFromParent();
  stage.scene().addChild(button);
  // Leaving the scene also turned touch off, so without this line the last tap would not show
  // whether the cool-down had ended.
  button->setTouchEnabled(true);
  stage.tap(kInside);
  EXPECT_EQ(clicks(), 3);
}

TEST_F(Buttons, AnImageButtonSwapsItsPicture) {
  for (const char* name : {"up.png", "down.png", "off.png"}) writePicture(name, 100, 50);
  auto* button = show<ImageButton>(
      "<t:imagebutton pos='100,100' enabled='no' src='up.png' srcdown='down.png' srcdisabled='off.png'/>");
  // One image object serves all states and changes its source, so the pointer stays good
  // throughout.
  const auto* image = dynamic_cast<Image*>(button->getUpState());
  EXPECT_EQ(image->getSource(), "off.png");
  button->setEnabled(true);
  EXPECT_EQ(image->getSource(), "up.png");
  stage.press(kInside);
  EXPECT_EQ(image->getSource(), "down.png");
  stage.release();
  EXPECT_EQ(image->getSource(), "up.png");
}

TEST_F(Buttons, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
  auto* list = show<ListView>(R"(<t:listview pos="100,100" size="100,200">
      <t:button id="first" size="100,150"/><t:button id="second" size="100,150" forceswallow="true"/></t:listview>)");
  listenTo(find("first"));
  stage.drag({150, 200}, {150, 210});
  EXPECT_EQ(clicks(), 1);
  stage.drag({150, 200}, {150, 225});
  EXPECT_EQ(clicks(), 1);
  // The content of 300 in a view of 200 starts at -100. The short drag of 10 still clicked but
  // moved the list as well, and the drag of 25 follows: -100 + 10 + 25 = -65.
  EXPECT_NEAR(list->getContainer()->getPositionY(), -65, 0.01);

  stage.tap({150, 310});
  EXPECT_EQ(clicks(), 1) << "the part that is scrolled out of view takes no touches";
  // At this offset y 120 lies on the second button, which swallows the touch by force, so the list
  // stays where it was.
  stage.drag({150, 120}, {150, 150});
  EXPECT_NEAR(list->getContainer()->getPositionY(), -65, 0.01);
}

}  // namespace
}  // namespace lumo
