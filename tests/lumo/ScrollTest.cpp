/*
 * Drives a scroll view with scripted touches and calls, then checks where its container comes to
 * rest and how often the end callback fires. open() must run before the other helpers, because it
 * sets the view they use. A rising y moves from the top of the content towards its bottom, and
 * settle() lets glides and springs finish before a result is read.
 */
#include "tests/lumo/LumoTest.h"

namespace lumo {
namespace {

using Location = ScrollView::Location;

/// A view of 200 × 200 at (100, 100) onto content that is 2000 high, so the container rests between y -1800 and 0.
class Scrolling : public LumoTest {
 protected:
  static constexpr float kTop = -1800;
  static constexpr Vec2 kMiddle{200, 200};

  void open(const std::string& attributes = "direction='v'") {
    view = show<ScrollView>("<t:scrollview pos='100,100' size='200,200' " + attributes +
                            "><t:box id='content' size='200,2000'/></t:scrollview>");
    view->setEndScrollCallfunc([this](ScrollView*) { ++ends; });
  }
  float y() const { return view->getContainer()->getPositionY(); }
  // scrollTo() takes a distance, so the current position is subtracted to reach an absolute one.
  void jumpTo(float position) { view->scrollTo({0, position - y()}); }
  void swipe(float distance, float seconds) { stage.drag(kMiddle, kMiddle + Vec2(0, distance), seconds); }
  void settle() {
    stage.waitUntil([this] { return !view->isScrolling(); }, 1.5f);
  }

  ScrollView* view = nullptr;
  int ends = 0;
};

TEST_F(Scrolling, StartsAtTheTopAndKeepsItsPlaceWhenSizesChange) {
  open();
  EXPECT_EQ(y(), kTop);
  EXPECT_TRUE(view->isBegin());
  view->scrollTo(Location::Bottom);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 1));
  EXPECT_TRUE(view->isEnd());

  jumpTo(kTop + 300);
  find("content")->setHeight(2500);
  view->setHeight(250);
  // The distance from the top survives both size changes: the new top is 250 - 2500 = -2250, and
  // the view stays 300 past it.
  EXPECT_EQ(y(), 250 - 2500 + 300);

  find("content")->setHeight(100);
  ends = 0;
  swipe(80, 0.3f);
  EXPECT_EQ(y(), 150) << "short content stays at the top";
  EXPECT_EQ(ends, 0);
}

TEST_F(Scrolling, OnlyAQuickReleaseGlides) {
  open();
  swipe(90, 0.3f);
  EXPECT_NEAR(y(), kTop + 90, 0.01);
  EXPECT_EQ(ends, 1);

  // Dragging 300 in 0.2 s glides 500 beyond the release point, while the slower 90 in 0.3 s above
  // stops where it was let go.
  swipe(300, 0.2f);
  settle();
  EXPECT_NEAR(y(), kTop + 90 + 300 + 500, 1);
  EXPECT_EQ(ends, 2);
}

TEST_F(Scrolling, ATouchStopsAGlideAndTheNextOneIsWhole) {
  open();
  swipe(300, 0.2f);
  stage.wait(0.5f);
  stage.press(kMiddle);
  const float stopped = y();
  stage.wait(0.2f);
  stage.release();
  EXPECT_EQ(y(), stopped);

  swipe(300, 0.2f);
  settle();
  EXPECT_NEAR(y(), stopped + 800, 1);
}

TEST_F(Scrolling, ResistsBeyondTheEdgeAndSpringsBack) {
  open();
  stage.press(kMiddle);
  stage.moveTo(kMiddle + Vec2(30, -10), 0);
  stage.moveTo(kMiddle + Vec2(30, -110));
  // The first 10 count in full because the drag starts on the edge. The next 100 are already
  // beyond it and move the container by only a fifth, 20.
  EXPECT_NEAR(y(), kTop - 10 - 20, 0.01);
  EXPECT_EQ(view->getContainer()->getPositionX(), 0);
  stage.release();
  settle();
  EXPECT_EQ(y(), kTop);
  EXPECT_EQ(ends, 1);

  view->setBounceEnabled(false);
  stage.press(kMiddle);
  stage.moveTo(kMiddle + Vec2(0, -50));
  EXPECT_EQ(y(), kTop);
}

TEST_F(Scrolling, SnapsToTheNearestStepOrOneFurtherAfterAFling) {
  open("direction='v' sorption='0,-100'");
  // A slow release goes to the nearest step: -140 + 10 = -130 rests at -100, and the tie at -150
  // goes to -200. A fling adds one step in its direction: -430 + 100 = -330 is nearest to -300 and
  // ends at -200.
  const struct {
    float from, distance, seconds, rest;
  } cases[] = {{-140, 10, 0, -100}, {-160, 10, 0, -200}, {-430, 100, 0.1f, -200}, {-230, -100, 0.1f, -400}};
  for (const auto& [from, distance, seconds, rest] : cases) {
    jumpTo(from);
    swipe(distance, seconds);
    settle();
    EXPECT_EQ(y(), rest) << from;
  }
}

TEST_F(Scrolling, ASecondScrollToCompletesTheFirst) {
  open();
  int frames = 0;
  view->setDidScrollCallfunc([&frames](ScrollView*) { ++frames; });
  view->scrollTo({0, 300}, true);
  view->scrollTo({0, 200}, true, 400);
  // The second call puts the first scroll at its goal at once and starts from there. Its 200 at
  // speed 400 take the 0.5 s measured below.
  EXPECT_EQ(y(), kTop + 300);
  settle();
  EXPECT_EQ(y(), kTop + 500);
  EXPECT_NEAR(frames * test::Stage::kFrame, 0.5, 0.05);
  EXPECT_EQ(ends, 1);
}

TEST_F(Scrolling, AnEdgeIsReachedAlsoDuringAScrollAwayFromIt) {
  open();
  view->scrollTo({0, 300}, true);
  view->scrollTo(ScrollView::Location::Top);
  EXPECT_EQ(y(), kTop);
}

// The direction and bounce attributes have no effect on a list; the layout type decides the
// direction. Stacked, the boxes need 50 + 10 + 50 = 110, side by side 210. Tiles wrap at the
// list's width: 120 holds one box per row, 300 holds both, so the height falls to 50.
TEST_F(Scrolling, AListKeepsItsContainerAsWideOrHighAsItself) {
  auto* list = show<ListView>(R"(<t:listview size="120,80" gap="10" direction="h" bounce="no">
      <t:box size="100,50"/><t:box size="100,50"/></t:listview>)");
  const auto state = [list] { return std::pair(list->getContainer()->getContentSize(), list->getScrollDirection()); };
  EXPECT_TRUE(list->getBounceEnabled());
  EXPECT_EQ(state(), std::pair(Size(120, 110), ScrollDirection::Vertical));
  list->setLayoutType(LayoutType::Horizontal);
  EXPECT_EQ(state(), std::pair(Size(210, 80), ScrollDirection::Horizontal));
  list->setLayoutType(LayoutType::Tile);
  EXPECT_EQ(state(), std::pair(Size(120, 110), ScrollDirection::Vertical));
  list->setWidth(300);
  EXPECT_EQ(state(), std::pair(Size(300, 50), ScrollDirection::Vertical));
}

}  // namespace
}  // namespace lumo
