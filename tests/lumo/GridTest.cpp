/*
 * Drives a GridView on a test stage: callbacks make and fill the cells, calls or simulated fingers
 * scroll the view, and what is visible is then checked against the rectangles that the grid
 * computes. The fixture's open() writes the cell layout, sets the callbacks and only then loads.
 * The callbacks read count and base when they run, so a test changes those and calls fresh() or
 * load() to see the effect. The content has its top at the largest y, so scrolling down raises the
 * container's position.
 */
#include <cmath>
#include <functional>

#include "tests/lumo/LumoTest.h"

namespace lumo {
namespace {

using testing::ElementsAre;

struct Cell : GridCell {
  void onSelected(bool on) override { selected = on; }

  int shows = -1;
  bool selected = false;
};

/// A grid at (100, 100) of red cells of 100 × 100, 110 apart. Each shows its index plus `base`.
class Grid : public LumoTest {
 protected:
  // With the grid at rest at its top, this point is (165, 80) within the window, which lies in
  // cell 4, the middle one of the second row.
  static constexpr Vec2 kMiddle{265, 180};

  void open(unsigned cells, const std::string& attributes = "column='3' row='2'") {
    writeLayout("cell.xml", "<t:shaperect size='100,100' bgcolor='red'/>");
    grid =
        show<GridView>("<t:gridview pos='100,100' cellsize='100,100' hspacing='5' vspacing='5' " + attributes + "/>");
    count = cells;
    grid->cellCountCallfunc = [this](GridView*) { return count; };
    // A reusable cell still carries the number of its former index, so the number is written on
    // each call; without one, a new cell has to be made.
    grid->cellAtIndexCallfunc = [this](GridView*, GridCell* reusable, unsigned index) {
      auto* cell = reusable ? static_cast<Cell*>(reusable) : engine::makeWith<Cell>(&Cell::initWithLxml, "cell.xml");
      cell->shows = base + static_cast<int>(index);
      return cell;
    };
    grid->cellTouchCallfunc = [this](GridView*, GridCell*, unsigned index, TouchType type) {
      touched.emplace_back(index, type);
    };
    grid->load();
  }

  Cell* cell(unsigned index) const { return static_cast<Cell*>(grid->getCellByIndex(index)); }
  Vec2 position() const { return grid->getContainer()->getPosition(); }

  /// Exactly the cells that touch the window are visible, each in its place and with current data.
  void expectCurrentCells() const {
    const Rect window(-position(), grid->getContentSize());
    for (unsigned index = 0; index < count; ++index) {
      const Rect rect = grid->getCellRect(index);
      ASSERT_EQ(cell(index) && cell(index)->isVisible(), rect.intersectsRect(window)) << index;
      if (!rect.intersectsRect(window)) continue;
      ASSERT_EQ(cell(index)->shows, base + static_cast<int>(index));
      ASSERT_EQ(cell(index)->getPosition(), rect.center()) << index;
    }
  }

  void settle() {
    stage.waitUntil([this] { return !grid->isScrolling(); }, 2);
  }

  GridView* grid = nullptr;
  unsigned count = 0;
  int base = 0;
  std::vector<std::pair<unsigned, TouchType>> touched;
};

TEST_F(Grid, PlacesCellsByDirectionAndPageMode) {
  open(10);
  EXPECT_EQ(grid->getContentSize(), Size(330, 220));
  // Ten cells in three columns need four rows, and 4 * (100 + 2 * 5) = 440. Cell 4 lies in the
  // second row, so its y is 440 - 220 + 5 = 225.
  EXPECT_EQ(grid->getContainer()->getContentSize(), Size(330, 440));
  EXPECT_EQ(grid->getCellRect(4), Rect(115, 225, 100, 100));

  open(7, "column='3' row='2' direction='h' paddingleft='7'");
  // Sideways, cells fill columns first: seven need four columns, 7 + 440 = 447, and cell 3 is the
  // lower one of the second column, at 7 + 110 + 5 = 122.
  EXPECT_EQ(grid->getContainer()->getContentSize(), Size(447, 220));
  EXPECT_EQ(grid->getCellRect(3).origin, Vec2(122, 5));
  grid->setPageMode(true);
  grid->load();
  // Pages are filled row by row instead. Two pages of 330 and the padding make 667, cell 3 begins
  // the second row of the first page, and cell 6 starts the second page at 7 + 330 + 5 = 342.
  EXPECT_EQ(grid->getContainer()->getContentSize(), Size(667, 220));
  EXPECT_EQ(grid->getCellRect(3).origin, Vec2(12, 5));
  EXPECT_EQ(grid->getCellRect(6).origin, Vec2(342, 115));
  EXPECT_EQ(grid->getCellIndex({345, 120}), 6);
  EXPECT_EQ(grid->getCellIndex({340, 120}), GridView::kNoCell);
}

TEST_F(Grid, GlidesAndReusesItsCells) {
  open(300);
  const float top = position().y;
  stage.drag(kMiddle, kMiddle + Vec2(0, 200), 0.1f);
  for (int frame = 0; frame < 50; ++frame) {
    // A reload in mid-glide must neither stop nor shorten it: the finger covers 200 and the glide
    // the other 500 of the 700 expected below.
    if (frame == 10) grid->fresh();
    stage.step();
    expectCurrentCells();
  }
  EXPECT_NEAR(position().y, top + 700, 1);
  // A window 220 high touches at most three rows of pitch 110, which makes nine cells for 300
  // indexes.
  EXPECT_LE(grid->getContainer()->getChildrenCount(), 9u);
  EXPECT_THAT(touched, ElementsAre());
}

TEST_F(Grid, ClipsAndRebounds) {
  open(30);
  const Vec2 rest = position();
  stage.press(kMiddle);
  stage.moveTo(kMiddle + Vec2(0, -50), 0);
  const engine::Bitmap frame = stage.capture();
  // Pulled down by 50, the bottom visible row reaches below the grid's edge at y 100: red just
  // inside, black just outside because it is clipped. At 300 the window is empty, as the content
  // now ends at 320 - 50 = 270.
  EXPECT_EQ(colorAt(frame, 150, 101), Color::kRed);
  EXPECT_EQ(colorAt(frame, 150, 98), Color::kBlack);
  EXPECT_EQ(colorAt(frame, 150, 300), Color::kBlack);
  stage.release();
  settle();
  EXPECT_EQ(position(), rest);
}

TEST_F(Grid, NoOldRowReturnsAfterFresh) {
  open(30);
  grid->scrollTo({0, 55});  // three rows are made
  grid->scrollTo({0, -55});
  base = 1000;
  // The third row is out of view at this moment, so its cells have to be filled again before they
  // return, as 1006 to 1008.
  grid->fresh();
  grid->scrollTo({0, 55});
  expectCurrentCells();
}

TEST_F(Grid, FreshKeepsTheDistanceFromTheTopAndLoadDoesNot) {
  open(30);
  grid->next(3);
  count = 60;
  grid->fresh();
  // Sixty cells make 20 rows, 2200 in all. 220 - 2200 is the position at the top, and the three
  // rows scrolled before the reload, 330, stay added.
  EXPECT_EQ(position().y, 220 - 2200 + 330);
  expectCurrentCells();

  grid->next(5, true);
  grid->load();
  EXPECT_TRUE(grid->isBegin());
  count = 2;
  grid->fresh();
  expectCurrentCells();
  EXPECT_EQ(cell(2), nullptr);
  EXPECT_TRUE(grid->isBegin() && grid->isEnd());
}

TEST_F(Grid, AFreshDuringAStepLetsTheStepEndWhereItWasGoing) {
  open(14, "column='3' row='2' direction='h'");
  grid->setSorptionMode(true);
  grid->load();
  grid->next(2, true);
  stage.wait(0.05f);
  ASSERT_TRUE(grid->isScrolling());
  ASSERT_GT(position().x, -220) << "the step is under way";
  // The reload comes before the two columns of 110 are covered, so the step's target has to
  // outlast it.
  grid->fresh();
  settle();
  EXPECT_EQ(position().x, -220) << "two columns on, not where the reload found it";
  expectCurrentCells();
}

// Once loaded, a grid that is resized, or given other cells or spacing, lays its cells out again at once, as a load
// would but keeping what they show: the view stays on the cell that began it, exactly, within the new range; every cell
// that comes into view shows, and a scroll snaps to the cells that it has now.
TEST_F(Grid, LaysItsCellsOutAgainWhenItsSizeOrItsCellsChange) {
  struct Case {
    const char* what;
    bool sideways;
    int stepsOn;  ///< the rows or columns scrolled before the change; -1 to the end
    std::function<void(GridView&)> change;
    int firstInView;  ///< the index that begins the view after the change; -1 where the view ends on the last row
  };
  const Case cases[] = {
      {"taller", false, 6,
       [](GridView& grid) {
         grid.setContentSize({330, 440});
       },
       18},
      {"taller at the end", false, -1,
       [](GridView& grid) {
         grid.setContentSize({330, 440});
       },
       -1},
      {"shorter", false, 6,
       [](GridView& grid) {
         grid.setContentSize({330, 110});
       },
       18},
      {"other cells", false, 6, [](GridView& grid) { grid.setCellSize(100, 150); }, 18},
      {"other spacing", false, 6, [](GridView& grid) { grid.setVSpacing(20); }, 18},
      {"fewer columns", false, 6, [](GridView& grid) { grid.setColumnCnt(2); }, 12},
      {"sideways, respaced", true, 3, [](GridView& grid) { grid.setHSpacing(15); }, 6},
      {"sideways, wider", true, 3,
       [](GridView& grid) {
         grid.setContentSize({550, 220});
       },
       6},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    open(30, one.sideways ? "column='3' row='2' direction='h'" : "column='3' row='2'");
    grid->setSorptionMode(true);
    if (one.stepsOn < 0) grid->scrollTo(one.sideways ? ScrollView::Location::Right : ScrollView::Location::Bottom);
    if (one.stepsOn > 0) grid->next(one.stepsOn);
    one.change(*grid);

    expectCurrentCells();
    EXPECT_FALSE(grid->isNeedRebound()) << "rests within its range";
    const Rect view(-position(), grid->getContentSize());
    if (one.firstInView < 0) {
      EXPECT_TRUE(grid->isEnd());
    } else {
      GridView::Indexes shown;
      grid->getShowCells(view, shown);
      ASSERT_FALSE(shown.empty());
      // Six rows on, the view begins with cell 18 in three columns but with cell 12 in two: when
      // the column count changes, the row is kept and not the index.
      EXPECT_EQ(shown.front(), one.firstInView);
      const Rect first = grid->getCellRect(one.firstInView);
      if (one.sideways) {
        EXPECT_EQ(first.getMinX() - grid->getHSpacing(), view.getMinX());
      } else {
        EXPECT_EQ(first.getMaxY() + grid->getVSpacing(), view.getMaxY());
      }
    }

    stage.drag(kMiddle, kMiddle + (one.sideways ? Vec2(-30, 0) : Vec2(0, 30)));
    settle();
    expectCurrentCells();
    EXPECT_EQ(std::fmod(position().x, grid->getPitch().width), 0);
  }
}

TEST_F(Grid, ReportsClicksAndLongPressesOfCells) {
  open(30, "column='3' row='2' enablelongpress='true'");
  stage.tap(cell(1));
  stage.press(test::Stage::centreOf(*cell(4)));
  stage.wait(1.1f);
  EXPECT_FLOAT_EQ(cell(4)->getScale(), 0.98f);
  stage.release();
  EXPECT_TRUE(cell(4)->selected);
  EXPECT_FALSE(cell(1)->selected);

  stage.tap({210, 180});  // between two cells
  stage.drag(kMiddle, kMiddle + Vec2(21, 0));
  stage.wait(0.1f);
  EXPECT_FLOAT_EQ(cell(4)->getScale(), 1);
  // A long press does not replace the click: cell 4 reports both, in that order. The tap at x 210
  // falls between columns that end at 205 and begin at 215, and the drag adds no click.
  EXPECT_THAT(touched, ElementsAre(std::pair(1u, TouchType::Click), std::pair(4u, TouchType::LongPress),
                                   std::pair(4u, TouchType::Click)));
  grid->fresh();
  EXPECT_FALSE(cell(4)->selected);
}

// A button on a cell takes its tap alone, as does one on a tappable row of a list; a drag that starts on it still
// scrolls, and a tap beside it is the cell's.
TEST_F(Grid, AButtonOnACellTakesItsTapAlone) {
  writeLayout("cell.xml", R"(<t:box size="100,100"><t:button id="btn" size="40,40" left="0" top="0"/></t:box>)");
  grid = show<GridView>("<t:gridview pos='100,100' cellsize='100,100' hspacing='5' vspacing='5' column='1' row='2'/>");
  count = 10;
  grid->cellCountCallfunc = [this](GridView*) { return count; };
  grid->cellAtIndexCallfunc = [](GridView*, GridCell* reusable, unsigned) {
    return reusable ? reusable : engine::makeWith<Cell>(&Cell::initWithLxml, "cell.xml");
  };
  grid->cellTouchCallfunc = [this](GridView*, GridCell*, unsigned index, TouchType type) {
    touched.emplace_back(index, type);
  };
  grid->load();
  Widget* button = WidgetHelper::findWidgetByID(cell(0)->getUIReader()->getRootWidget(), "btn");
  ASSERT_NE(button, nullptr);
  int pressed = 0;
  button->setTouchCallfunc([&pressed](Widget*, TouchType type) { pressed += type == TouchType::Click; });

  stage.tap(button);
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(touched.empty()) << "the cell beneath heard the button's tap too";
  // The button covers the top left 40 by 40 of the cell, so a point 30 right of and below the
  // middle is clear of it.
  stage.tap(test::Stage::centreOf(*cell(0)) + Vec2(30, -30));
  EXPECT_THAT(touched, ElementsAre(std::pair(0u, TouchType::Click)));
  const float top = position().y;
  stage.drag(test::Stage::centreOf(*button), test::Stage::centreOf(*button) + Vec2(0, 60));
  settle();
  EXPECT_NE(position().y, top) << "a drag from the button scrolls";
  EXPECT_EQ(pressed, 1);

  auto* list = show<ListView>(R"(<t:listview pos="400,100" size="200,200">
      <t:box id="row" size="200,100" touchenabled="true"><t:button id="claim" size="60,40" right="0" top="0"/></t:box>
      </t:listview>)");
  ASSERT_NE(list, nullptr);
  int rowTaps = 0, claims = 0;
  find("row")->setTouchCallfunc([&rowTaps](Widget*, TouchType type) { rowTaps += type == TouchType::Click; });
  find("claim")->setTouchCallfunc([&claims](Widget*, TouchType type) { claims += type == TouchType::Click; });
  stage.tap(find("claim"));
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(rowTaps, 0);
  stage.tap(test::Stage::centreOf(*find("row")) - Vec2(60, 0));
  EXPECT_EQ(rowTaps, 1);
}

TEST_F(Grid, StepsByPagesAndSnapsToCells) {
  open(14, "column='3' row='2' direction='h'");
  grid->setPageMode(true);
  grid->setSorptionMode(true);
  grid->load();
  grid->pageTo(3);
  // Fourteen cells at six a page give pages 0 to 2, so page 3 is refused and the view stays.
  // Stepping back counts columns: three of them are one page, hence from 2 to 1 below.
  EXPECT_EQ(grid->getPageIndex(), 0);
  grid->pageTo(2);
  EXPECT_EQ(grid->getPageIndex(), 2);
  grid->previous(3);
  EXPECT_EQ(grid->getPageIndex(), 1);

  stage.drag(kMiddle, kMiddle + Vec2(70, 0));
  settle();
  // The drag moves the view from -330 to -260, and it settles on the column boundary at -2 * 110.
  EXPECT_EQ(position().x, -220);
  expectCurrentCells();
}

TEST_F(Grid, FindsTheCellsOfASubclassThatStacksThemUpwards) {
  struct Tower : GridView {
    // Cell 0 is at the bottom here, the reverse of the usual order, so the search for visible
    // cells must go by these rectangles and cannot assume that y falls as the index grows.
    void getCellRect(unsigned index, Rect& rect) const override { rect = {0, index * 50, 50, 50}; }
  };
  GridView* tower = engine::make<Tower>();
  tower->setRowCnt(4);
  tower->setTestMode(true);
  tower->setTestTotalCnt(100);
  tower->setCellSize(50, 50);
  stage.scene().addChild(tower);

  GridView::Indexes indexes;
  tower->getShowCells({0, 1000, 50, 220}, indexes);
  // Cell 19 ends at 950 + 50 = 1000, exactly where the asked area starts, and an edge that only
  // touches counts. Cell 24 covers 1200 to 1250, and the area ends at 1220.
  EXPECT_THAT(indexes, ElementsAre(19, 20, 21, 22, 23, 24));
  EXPECT_NE(tower->getCellByIndex(99), nullptr);
}

TEST_F(Grid, ToleratesMissingSettingsAndCells) {
  open(100'000, "size='200,200'");
  EXPECT_EQ(grid->getCellCount(), GridView::kMaxCells);
  grid->clean();
  // From here on the callback yields no cell; scrolling and tapping must cope with the empty
  // places and report no touch.
  grid->cellAtIndexCallfunc = [](GridView*, GridCell*, unsigned) { return nullptr; };
  grid->next(1);
  stage.tap({150, 250});
  count = 0;
  grid->load();
  grid->pageTo(0);
  EXPECT_EQ(grid->getPageIndex(), 0);
  EXPECT_EQ(grid->getContainer()->getChildrenCount(), 0u);
  EXPECT_THAT(touched, ElementsAre());
}

}  // namespace
}  // namespace lumo
