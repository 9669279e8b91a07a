/*
 * Checks widget geometry against coordinates worked out by hand, for widgets that `show` centres
 * on (500, 300). The floor grid depends on order: its callbacks are set before the first load, and
 * each later check builds on the scroll position left by the one before.
 */
#include "Classes/view/common/widget/ArrowMove.h"
#include "Classes/view/common/widget/DrawLine.h"
#include "Classes/view/common/widget/grid/GridViewEx.h"
#include "Classes/view/common/widget/grid/GridViewEx2.h"
#include "engine/core/Services.h"
#include "lumo/node/GridCell.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

using WidgetGeometryTest = WidgetTest;

TEST_F(WidgetGeometryTest, ALineRunsFromPointToPoint) {
  DrawLine* line = show(DrawLine::create(10, "ui/white.png", {}));
  // The ends differ by (-60, 80), so the length is 100; the local points at half the thickness, y
  // = 5, must land on the two ends.
  line->setPosition2({100, 100}, {40, 180});
  EXPECT_EQ(line->getContentSize(), Size(100, 10));
  EXPECT_LT(line->convertToWorldSpace({0, 5}).distance({100, 100}), 0.01f);
  EXPECT_LT(line->convertToWorldSpace({100, 5}).distance({40, 180}), 0.01f);
}

TEST_F(WidgetGeometryTest, AnArrowBobsWithoutDrifting) {
  const Node* arrow =
      picture(show(ArrowMove::create(), {{"source", "ui/arrow_down.png"}, {"distance", "-9"}}), "arrow");
  game_.step();
  game_.wait(0.2f);
  EXPECT_NEAR(game_.centreOf(*arrow).y, 291, 0.01);
  game_.wait(3.8f);
  EXPECT_NEAR(game_.centreOf(*arrow).y, 300, 0.01);
}

TEST_F(WidgetGeometryTest, AGridsClipIsWidenedOrMovedOnScreen) {
  GridViewEx* grid = show(GridViewEx::create(), {{"size", "200,100"}, {"changesize", "40,-10"}, {"scalex", "-2"}});
  // The 200 wide grid, scaled by -2, covers x = 300..700. The positive change widens the clip to
  // (200 + 40) * 2 = 480; the negative one moves it down from 250 to 240 and leaves the height at
  // 100.
  EXPECT_EQ(grid->getViewRect(), Rect(300, 240, 480, 100));
}

TEST_F(WidgetGeometryTest, TheFloorGridClimbsFromTheBottomAndReportsTheLift) {
  // The view spans y = 150..450 and shows three floors.
  GridViewEx2* grid = show(GridViewEx2::create(lumo::ScrollDirection::Vertical, 1, 3, 0, 0),
                           {{"size", "200,300"}, {"cellsize", "200,100"}});
  grid->updateCellNum();
  grid->cellCountCallfunc = [](lumo::GridView*) { return 30u; };
  grid->cellAtIndexCallfunc = [](lumo::GridView*, lumo::GridCell* cell, unsigned) {
    return cell ? cell : lumo::GridCell::create();
  };
  std::vector<std::optional<float>> lifts;
  float climbed = 0;
  grid->liftCallfunc = [&](bool found, Vec2 position, float ratio) {
    lifts.push_back(found ? std::optional(position.y) : std::nullopt);
    climbed = ratio;
  };

  grid->load();
  EXPECT_EQ(lifts.back(), 200);
  grid->load(10);
  // Floor 10 is brought to the middle of the view, 250..350, whereas the first load left the lift
  // in the lowest floor, 150..250.
  EXPECT_EQ(lifts.back(), 300);
  EXPECT_FLOAT_EQ(climbed, 750.f / (120 * 100 - engine::director().getWinSize().height));
  grid->fresh();
  EXPECT_EQ(lifts.back(), 300);

  grid->loadEffect(11);
  lifts.clear();
  game_.wait(1);
  // A ride reports nothing by itself; the position has to be asked for with `calLiftInfo`.
  EXPECT_THAT(lifts, testing::IsEmpty());
  grid->calLiftInfo();
  EXPECT_EQ(lifts.back(), 300);
  grid->setIDX(25);
  grid->calLiftInfo();
  EXPECT_EQ(lifts.back(), std::nullopt);

  grid->loadEffect(12);
  grid->load(20);  // in mid-ride
  EXPECT_EQ(lifts.back(), 300);
}

}  // namespace
}  // namespace velmora
