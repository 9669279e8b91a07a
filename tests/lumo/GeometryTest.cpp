/*
 * Builds small widget trees, from XML through show() or by hand through block(), and compares the
 * sizes and positions that layout gives them with numbers worked out in advance. Y grows upwards,
 * so a child at the top has the largest y. One table fixes the rules of single boxes; later tests
 * change a tree that is already laid out and often read the new geometry straight away, with no
 * frame in between. Others cover the layout helper, null widgets and an animated size.
 */
#include <cmath>

#include "engine/action/Actions.h"
#include "lumo/action/SizeTo.h"
#include "lumo/layout/LayoutUtil.h"
#include "tests/lumo/LumoTest.h"

namespace lumo {
namespace {

using Geometry = LumoTest;

Widget* block(float width, float height) {
  Widget* widget = Widget::create();
  widget->setContentSize({width, height});
  return widget;
}

std::vector<Rect> boundsOf(const Widget::Widgets& widgets) {
  std::vector<Rect> bounds;
  for (const Widget* widget : widgets) bounds.push_back(widget->getBoundingBox());
  return bounds;
}

TEST_F(Geometry, BoxesMeasureAndPlaceTheirChildren) {
  // Bounds are x, y, width and height in child order. In the second case the last child starts at
  // 200 - 20 = 180 and its margin puts the first at 180 - 10 - 50 = 120; the hidden one is left at
  // the origin. Percentages that ask for too much are cut: twice 60% of 200 become 100 each, while
  // 100% beside a fixed 80 gets the remaining 300 - 20 - 80 - 5 = 195.
  const struct {
    std::string element, attributes;
    std::vector<std::string> children;
    Size size;
    // A tile box of width 100 fits 40 + 10 + 50 in its first row and wraps the third child. A
    // plain box without a size reaches as far as its children ask: 20 + 100 = 120 wide and 10 + 30
    // = 40 high.
    std::vector<Rect> bounds;
  } cases[] = {
      {"hbox",
       "gap='10' paddingleft='5' paddingright='5'",
       {"size='50,10'", "size='30,20' ignoreanchor='no'"},
       {100, 20},
       {{5, 0, 50, 10}, {65, 0, 30, 20}}},
      {"hbox",
       "size='200,50' halign='right' valign='top' paddingtop='4'",
       {"size='50,10' margintop='3'", "size='9,9' visible='no'", "size='20,20' marginleft='10'"},
       {200, 50},
       {{120, 33, 50, 10}, {0, 0, 9, 9}, {180, 26, 20, 20}}},
      {"hbox",
       "size='200,10'",
       {"width='60%' height='50%'", "width='60%' height='150%'"},
       {200, 10},
       {{0, 0, 100, 5}, {100, 0, 100, 10}}},
      {"hbox",
       "size='300,10' gap='5' paddingleft='10' paddingright='10'",
       {"size='80,10'", "width='100%' height='10'"},
       {300, 10},
       {{10, 0, 80, 10}, {95, 0, 195, 10}}},
      {"vbox",
       "gap='4' align='center' paddingbottom='2'",
       {"size='40,10'", "size='20,10' marginbottom='1'"},
       {40, 27},
       {{0, 17, 40, 10}, {10, 3, 20, 10}}},
      {"vbox",
       "height='300' valign='top' paddingtop='6'",
       {"size='40,10'", "width='50%' height='10'"},
       {40, 300},
       {{0, 284, 40, 10}, {0, 274, 20, 10}}},
      {"tilebox",
       "width='100' hgap='10' vgap='2' halign='center'",
       {"size='40,10'", "size='50,20'", "size='40,10'"},
       {100, 32},
       {{0, 22, 40, 10}, {50, 12, 50, 20}, {30, 0, 40, 10}}},
      {"tilebox",
       "size='100,100' valign='top' paddingbottom='5'",
       {"size='150,10'", "size='10,10'"},
       {100, 100},
       {{0, 85, 150, 10}, {0, 75, 10, 10}}},
      {"box",
       "",
       {"size='20,10' right='10' top='5'", "size='100,30' x='20' bottom='10'"},
       {120, 40},
       {{90, 25, 20, 10}, {20, 10, 100, 30}}},
      {"box",
       "size='200,100'",
       {"size='20,10' x='50%' y='150%' ignoreanchor='no'", "width='50%' height='10' right='0'"},
       {200, 100},
       {{90, 95, 20, 10}, {100, 0, 100, 10}}},
      {"box",
       "",
       {"size='100,10' left='10' bottom='0' ignoreanchor='no'", "size='5,5'", "size='5,5' right='0'"},
       {110, 10},
       {{10, 0, 100, 10}, {0, 0, 5, 5}, {105, 0, 5, 5}}},
  };
  for (const auto& [element, attributes, children, size, bounds] : cases) {
    std::string xml = "<t:";
    xml.append(element).append(" ").append(attributes).append(">");
    for (const std::string& child : children) xml += "<t:shaperect " + child + "/>";
    xml += "</t:" + element + ">";
    SCOPED_TRACE(xml);

    const Widget* box = show(xml);
    EXPECT_EQ(box->getContentSize(), size);
    const std::vector<Rect> actual = boundsOf(box->getWidgetChildren());
    ASSERT_EQ(actual.size(), bounds.size());
    for (size_t i = 0; i < bounds.size(); ++i) {
      EXPECT_NEAR(actual[i].origin.distance(bounds[i].origin), 0, 0.001) << "child " << i;
      EXPECT_NEAR((actual[i].size - bounds[i].size).toVec2().length(), 0, 0.001) << "child " << i;
    }
  }
}

// Right, left, percent and plain x compete for an axis, and the latest call replaces the earlier
// one. The request is kept and worked out again when the child or its parent changes size.
TEST_F(Geometry, TheLastRequestOfAnAxisGoverns) {
  Widget* box = show("<t:box size='300,200'/>");
  Widget* child = block(100, 20);
  child->setRight(10);
  EXPECT_EQ(child->getPositionX(), 0) << "waits for a parent";
  box->addWidget(child);
  // The right edge rests at 300 - 10 = 290, and the position is the middle of the child, 50
  // further left. With a width of 50 the same edge gives 265.
  EXPECT_EQ(child->getPositionX(), 240);
  child->setWidth(50);
  EXPECT_EQ(child->getPositionX(), 265);

  child->setLeft(10);
  child->setPercentY(50);
  box->setContentSize({500, 400});
  EXPECT_EQ(child->getPosition(), Vec2(35, 200));
  child->ignoreAnchorPointForPosition(true);
  EXPECT_EQ(child->getPositionX(), 10);
  child->setX(0);
  EXPECT_EQ(child->getPositionX(), 0);
}

TEST_F(Geometry, ChangesTravelUpThroughNestedBoxes) {
  Widget* root = show(R"(<t:vbox><t:hbox id="row" gap="5">
      <t:box id="a" size="10,10"/><t:box id="b" size="20,10"/></t:hbox></t:vbox>)");
  find("b")->setPosition(99, 99);
  EXPECT_EQ(find("b")->getPosition(), Vec2(15, 0)) << "a row refuses positions";
  find("a")->setMarginLeft(5);
  EXPECT_EQ(root->getWidth(), 40);
  find("a")->setVisible(false);
  EXPECT_EQ(root->getWidth(), 20);

  find("row")->addWidgetAt(block(8, 30), 0);
  // An index past the end appends. The row becomes 8 + 5 + 20 + 5 + 2 = 40 wide, the hidden box
  // adding neither width nor gap.
  find("row")->addWidgetAt(block(2, 2), 999);
  // Added as a plain child, it takes no part in the layout: its 500 does not widen the row, and
  // removeAllWidget() below leaves it behind as the one remaining child.
  find("row")->addChild(block(500, 500));
  EXPECT_EQ(root->getContentSize(), Size(40, 30));
  EXPECT_EQ(find("b")->getPositionX(), 13);

  find("b")->removeFromParent();
  EXPECT_EQ(root->getWidth(), 15);
  find("row")->removeAllWidget();
  EXPECT_EQ(root->getContentSize(), Size());
  EXPECT_EQ(find("row")->getChildrenCount(), 1u);
}

/// Counts its layout runs.
struct CountedBox : Box {
  int runs = 0;
  void drawRenderer(bool resize) override {
    ++runs;
    Box::drawRenderer(resize);
  }
};

// In each frame the geometry reached by the move alone is recorded first, then a full run is
// forced and must change nothing. A shortcut that forgets a dependent child, or the size of the
// box, would differ here.
TEST_F(Geometry, AChildThatMovesItselfLeavesEveryChildWhereALayoutRunWouldPutIt) {
  const auto boundsWithin = [](const Widget& box) {
    std::vector<Rect> bounds = boundsOf(box.getWidgetChildren());
    bounds.push_back(box.getBoundingBox());
    return bounds;
  };
  // In a box of a set size, and in one that takes its size from its children's reach.
  for (const bool sized : {true, false}) {
    auto* box = engine::make<CountedBox>();
    if (sized) box->setContentSize({300, 200});
    stage.scene().addChild(box);
    Widget* mover = block(40, 20);
    Widget* edged = block(30, 30);
    Widget* spread = block(10, 10);
    Widget* placed = block(10, 10);
    box->addWidget(mover);
    box->addWidget(edged);
    box->addWidget(spread);
    box->addWidget(placed);
    // These requests depend on the size of the box, so when an unsized box grows with the mover,
    // the edges and percentages have to be worked out anew.
    edged->setRight(10);
    edged->setTop(5);
    spread->setPercentWidth(50);
    placed->setPercentPosition(25, 75);
    const int runsBefore = box->runs;

    mover->setPosition(320, 15);
    mover->setX(-12.5f);
    mover->setY(250);
    mover->runAction(engine::act::moveBy(0.2f, {400, 30}));
    for (int frame = 0; frame < 10; ++frame) {
      stage.step();
      const std::vector<Rect> moved = boundsWithin(*box);
      box->drawRenderer(true);
      EXPECT_EQ(boundsWithin(*box), moved) << (sized ? "sized, frame " : "following its children, frame ") << frame;
    }
    if (sized) {
      EXPECT_EQ(box->getContentSize(), Size(300, 200));
      // One forced run in each of the ten frames accounts for the whole difference, so neither the
      // setters nor the action started one.
      EXPECT_EQ(box->runs, runsBefore + 10) << "only the forced runs";
    } else {
      // The action ends with the middle at -12.5 + 400 = 387.5, and half the mover's width puts
      // its right edge at 407.5.
      EXPECT_GT(box->getWidth(), 400) << "it follows the mover";
    }
  }

  // A box whose layout callback someone listens to runs for every move.
  Widget* box = show("<t:box size='300,200'><t:box id='mover' size='10,10'/></t:box>");
  int calls = 0;
  dynamic_cast<BaseBox*>(box)->setLayoutCallfunc([&calls](BaseBox*) { ++calls; });
  find("mover")->setPosition(50, 60);
  EXPECT_EQ(calls, 1);
}

TEST_F(Geometry, OnlyUnrequestedDimensionsFollowTheContent) {
  Widget* widget = Widget::create();
  widget->setWidth(200);
  widget->updateSizeFromContent({150, 80});
  EXPECT_EQ(widget->getContentSize(), Size(200, 80));
  widget->ignoreWidth();
  widget->updateSizeFromContent({150, 80});
  EXPECT_EQ(widget->getContentSize(), Size(150, 80));
}

TEST_F(Geometry, NothingIsLaidOutWhileTheSwitchIsOff) {
  config().setLayoutSwitch(false);
  EXPECT_EQ(show("<t:hbox><t:box size='9,9'/><t:box id='b' size='9,9'/></t:hbox>")->getContentSize(), Size());
  EXPECT_EQ(find("b")->getPosition(), Vec2());
}

TEST_F(Geometry, AChildMayOutliveItsParent) {
  // The handle keeps the child, while nothing here keeps the row. Once the step has let the row
  // go, the child must report no parent instead of a dangling one.
  const engine::Handle<Widget> child = block(10, 10);
  HBox::create()->addWidget(child);
  stage.step();
  EXPECT_EQ(child->getWidgetParent(), nullptr);
}

TEST_F(Geometry, LayoutUtilCountsGapsForHiddenChildren) {
  const Widget::Widgets widgets{block(40, 10), block(99, 99), block(20, 30)};
  widgets[1]->setVisible(false);
  widgets[2]->setLeft(100);
  // A negative requested value means no request, so the content decides that axis.
  const auto layOut = [&](LayoutType type, Size requested) {
    const LayoutParam param{type, 5, 2, HAlign::Right, VAlign::Top};
    const Size content = LayoutUtil::layoutTest(param, requested, widgets);
    const Size size = LayoutUtil::layout(param, requested, widgets);
    return std::tuple(content, size, widgets[2]->getBoundingBox().origin);
  };
  // Only the left request counts towards the reach: 100 + 20 = 120 wide and 0 high. With y never
  // requested, the last block stays centred on 0, hence -15.
  EXPECT_EQ(layOut(LayoutType::Absolute, {-1, 7}), std::tuple(Size(120, 0), Size(120, 7), Vec2(100, -15)));
  // Both gaps are measured although the middle widget is hidden: 40 + 5 + 5 + 20 = 70. Right
  // alignment starts the row at 30, and the last widget lands at 30 + 40 + 5 = 75.
  EXPECT_EQ(layOut(LayoutType::Horizontal, {100, -1}), std::tuple(Size(70, 30), Size(100, 30), Vec2(75, 0)));
  EXPECT_EQ(layOut(LayoutType::Vertical, {-1, -1}), std::tuple(Size(40, 44), Size(40, 44), Vec2(20, 2)));
  // 40 + 5 + 20 does not fit into 50, so the last widget starts a second row. The content is 10 +
  // 2 + 30 = 42 high and, aligned to the top, ends at 50 - 42 = 8.
  EXPECT_EQ(layOut(LayoutType::Tile, {50, 50}), std::tuple(Size(40, 42), Size(50, 50), Vec2(30, 8)));
}

TEST_F(Geometry, NullWidgetsAndEmptySizesAreSkipped) {
  auto* box = show<Box>(R"(<t:box size='200,100'>
      <t:clipview id='clip' size='50,50'/><t:button id='button'><a:up><t:box size='30,20'/></a:up></t:button>
      <t:image id='empty' size='50,50'/><t:shapecircle id='flat' size='0,50'/></t:box>)");
  box->addWidget(nullptr);
  box->addWidgetAt(nullptr, 0);
  box->removeWidget(nullptr);
  EXPECT_EQ(box->getWidgetChildren().size(), 4u);

  auto* clip = find<ClipView>("clip");
  clip->addWidget(nullptr, "none");
  clip->removeWidget(nullptr);
  clip->setStencil(nullptr);
  EXPECT_TRUE(clip->getWidgetChildren().empty());

  auto* button = find<Button>("button");
  Widget* up = button->getUpState();
  button->setUpState(nullptr);
  button->setDownState(nullptr);
  EXPECT_EQ(button->getUpState(), up);
  EXPECT_EQ(button->getDownState(), nullptr);
  EXPECT_EQ(button->getContentSize(), Size(30, 20));

  // A picture of no size, and an ellipse without room, scale nothing to infinity.
  for (const char* id : {"empty", "flat"}) {
    const engine::Node& drawn = *find(id)->getChildren().front();
    EXPECT_TRUE(std::isfinite(drawn.getScaleX()) && std::isfinite(drawn.getScaleY())) << id;
  }
  stage.step();
}

TEST_F(Geometry, SizeToTurnsPercentSizesIntoRequests) {
  show("<t:box size='100,50'><t:box id='a' width='100%' height='100%'/></t:box>");
  find("a")->runAction(SizeTo::create(1, 200, 50)->clone());
  stage.wait(0.5f);
  EXPECT_NEAR(find("a")->getWidth(), 150, 3);
  stage.wait(0.6f);
  EXPECT_EQ(find("a")->getContentSize(), Size(200, 50));
  // A surviving 100% would tie the width to the parent's 100 again at a later layout.
  EXPECT_FALSE(Widget::isSet(find("a")->getPercentWidth()));
}

}  // namespace
}  // namespace lumo
