#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lumo/node/GridCell.h"
#include "lumo/widget/ScrollView.h"

namespace lumo {

/// A scrolling grid of equal cells, made only for the indexes in view and reused as they leave it ("t:gridview").
/// The owner assigns the three callbacks and calls `load`. Without a requested size the grid shows exactly one page.
class GridView : public ScrollView {
 public:
  using CellMap = std::map<uint16_t, engine::Handle<GridCell>>;
  using Indexes = std::vector<uint16_t>;

  static constexpr int kNoCell = -1;
  /// Indexes are 16 bits wide; a greater count is cut to this.
  static constexpr unsigned kMaxCells = 65536;

  std::function<unsigned(GridView*)> cellCountCallfunc;
  /// Fills the given cell for the index and returns it; given null, it makes a new one.
  std::function<GridCell*(GridView*, GridCell* reusable, unsigned index)> cellAtIndexCallfunc;
  /// Is told of clicks and long presses.
  std::function<void(GridView*, GridCell*, unsigned index, TouchType)> cellTouchCallfunc;

  static GridView* create() { return engine::make<GridView>(); }
  static GridView* create(ScrollDirection direction, uint16_t columns, uint16_t rows, uint16_t hSpacing,
                          uint16_t vSpacing);
  bool init() override;

  /// Takes the count, scrolls to the start, fills every cell in view and clears the selection.
  virtual void load();
  /// As `load`, but keeps the scroll position.
  virtual void fresh();
  /// Fills the grid with copies of the template layout; in test mode only.
  void testLoad();
  /// Drops all cells.
  void clean();

  /// Columns and rows make up one page; 0 counts as 1 when cells are placed.
  void setColumnCnt(uint16_t columns) { change(columnCnt_, columns); }
  uint16_t getColumnCnt() const { return columnCnt_; }
  void setRowCnt(uint16_t rows) { change(rowCnt_, rows); }
  uint16_t getRowCnt() const { return rowCnt_; }
  void setCellSize(Size size) { change(cellSize_, size); }
  void setCellSize(int width, int height);
  Size getCellSize() const { return cellSize_; }
  /// Spacing lies on both sides of a cell, so neighbours are twice as far apart.
  void setHSpacing(uint16_t spacing) { change(hSpacing_, spacing); }
  /// A gap of `points`, worked out from the room that a window gives, as a spacing: none below 0, and the widest a
  /// grid holds above it, which a window of a pixel's height (a design hundreds of thousands of points wide) passes.
  static uint16_t spacingOf(float points);
  uint16_t getHSpacing() const { return hSpacing_; }
  void setVSpacing(uint16_t spacing) { change(vSpacing_, spacing); }
  uint16_t getVSpacing() const { return vSpacing_; }
  /// The size of a cell with its spacing.
  Size getPitch() const { return cellSize_ + Size(2 * hSpacing_, 2 * vSpacing_); }
  void setPadding(uint16_t padding);
  void setPaddingTop(uint16_t padding) { change(paddingTop_, padding); }
  uint16_t getPaddingTop() const { return paddingTop_; }
  void setPaddingRight(uint16_t padding) { change(paddingRight_, padding); }
  uint16_t getPaddingRight() const { return paddingRight_; }
  void setPaddingBottom(uint16_t padding) { change(paddingBottom_, padding); }
  uint16_t getPaddingBottom() const { return paddingBottom_; }
  void setPaddingLeft(uint16_t padding) { change(paddingLeft_, padding); }
  uint16_t getPaddingLeft() const { return paddingLeft_; }
  /// A horizontal grid then fills page by page, each row by row, instead of column by column.
  void setPageMode(bool paged) { change(pageMode_, paged); }
  bool getPageMode() const { return pageMode_; }
  void setScrollDirection(ScrollDirection direction) override;
  /// Snaps to whole cells, by the pitch and direction that the grid has now, and again when they change.
  void setSorptionMode(bool snaps);

  /// In test mode the grid fills itself from the template when it enters the scene, to preview a layout.
  void setTestMode(bool testing) { change(testMode_, testing); }
  void setTestTotalCnt(unsigned count) { change(testTotalCnt_, count); }
  void setTemplateFile(const std::string& name) { change(templateFile_, name); }

  /// The count taken at the last load.
  unsigned getCellCount() const { return cellCount_; }
  /// The cell that last showed the index, or null.
  GridCell* getCellByIndex(unsigned index) const;
  /// Every cell made so far, under the index that it last showed.
  const CellMap& getCachedCells() const { return cachedCells_; }
  void selectCell(unsigned index);

  // Geometry, in the container's space.
  Rect getCellRect(unsigned index) const;
  /// An override may place cells as it likes, as long as the pages follow each other along the scroll axis (either
  /// way): the cells in view are found by bisection over the pages.
  virtual void getCellRect(unsigned index, Rect& rect) const;
  /// Appends, in ascending order, the indexes whose cells touch the rectangle.
  void getShowCells(const Rect& rect, Indexes& indexes) const;
  int getCellIndex(Vec2 point) const;
  Size calcContainerSize() const;

  int getPageCount() const;
  int getPageIndex() const;
  void pageTo(int page, bool animated = false, float speed = kDefaultSpeed);
  /// Scrolls by rows or columns towards the start or the end.
  void previous(unsigned steps, bool animated = false, float speed = kDefaultSpeed);
  void next(unsigned steps, bool animated = false, float speed = kDefaultSpeed);
  /// Both hold when all cells fit on one page.
  bool isBegin() const override { return fitsOnePage() || ScrollView::isBegin(); }
  bool isEnd() const override { return fitsOnePage() || ScrollView::isEnd(); }

  /// Shows the cells that are in view. With `reloadAll` each is filled afresh and the selection is cleared.
  void arrangeCells(bool reloadAll);
  /// Once loaded, the grid lays itself out again whenever its size or a setting of its cells changes, as a load would
  /// but keeping what the cells show: the container is sized for the count, each cell takes its place, the view stays
  /// on the cell that began it (within the new range, and on a whole cell where it snaps), and the cells that come
  /// into view are filled.
  void relayout();
  GridCell* requestCell(GridCell* reusable, unsigned index);

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onLongPress() override;
  void onEnter() override;
  void didScroll() override;
  void endScroll() override;

 protected:
  bool hasDataSource() const { return cellCountCallfunc && cellAtIndexCallfunc; }
  /// Stores the count and sizes the container for it.
  void resizeFor(unsigned cellCount);
  bool isHorizontal() const { return getScrollDirection() == ScrollDirection::Horizontal; }
  bool isVertical() const { return getScrollDirection() == ScrollDirection::Vertical; }
  // Never 0.
  unsigned columns() const { return std::max<unsigned>(columnCnt_, 1); }
  unsigned rows() const { return std::max<unsigned>(rowCnt_, 1); }
  unsigned pageSize() const { return columns() * rows(); }

  bool loading_ = false;  ///< a load is arranging the cells itself

 private:
  bool fitsOnePage() const { return pageSize() >= cellCount_; }
  Size sizeOfCells(unsigned across, unsigned down) const;
  std::pair<unsigned, unsigned> indexRangeNear(const Rect& rect) const;
  void loadFromStart(unsigned cellCount);
  void scrollForward(Size distance, bool animated, float speed);
  void bringIntoView(uint16_t index, const Indexes& kept);
  engine::Handle<GridCell> getAvailableCachedCell(const Indexes& kept, uint16_t index, uint16_t& formerIndex);
  int cellIndexUnder(const engine::Touch& touch) const;
  engine::Handle<GridCell> getPressedCell() const;
  void clickCell(GridCell& cell);
  void reportTouch(GridCell& cell, TouchType type);

  uint16_t columnCnt_ = 0;
  uint16_t rowCnt_ = 0;
  Size cellSize_;
  uint16_t hSpacing_ = 0;
  uint16_t vSpacing_ = 0;
  uint16_t paddingTop_ = 0;
  uint16_t paddingRight_ = 0;
  uint16_t paddingBottom_ = 0;
  uint16_t paddingLeft_ = 0;
  bool pageMode_ = false;

  /// What the cells were last laid out for: a change of any of it lays them out again.
  struct Geometry {
    Size view;
    Size cell;
    uint16_t hSpacing = 0;
    uint16_t vSpacing = 0;
    uint16_t columns = 0;
    uint16_t rows = 0;
    uint16_t padding[4] = {};
    bool pageMode = false;
    ScrollDirection direction = ScrollDirection::Any;
    bool operator==(const Geometry&) const = default;
  };
  Geometry geometry() const;
  std::optional<Geometry> laidOut_;  ///< none until the first load
  bool snapsToCells_ = false;

  unsigned cellCount_ = 0;
  CellMap cachedCells_;
  Indexes shownIndexes_;
  std::set<uint16_t> staleIndexes_;  ///< cached before the last load and not filled since
  int pressedIndex_ = 0;

  bool testMode_ = false;
  unsigned testTotalCnt_ = 0;
  std::string templateFile_;
};

}  // namespace lumo
