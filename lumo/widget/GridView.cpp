/*
 * Lays out numbered cells in a scroll container and hands the cell widgets on from index to index
 * as the view scrolls. A load sets the count and the container size, goes to the start and asks
 * for cells; scrolling calls arrangeCells, which compares the indexes in view with shownIndexes_
 * and fetches the difference. cachedCells_ maps an index to the widget that last showed it, and
 * staleIndexes_ marks those not refilled since a reload. laidOut_ remembers the geometry last
 * applied, so that a changed setting can move the cells without a reload.
 */
#include "lumo/widget/GridView.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "engine/event/Event.h"

namespace lumo {

using engine::Handle;

namespace {

constexpr float kCellLongPressInterval = 1;

unsigned divideRoundingUp(unsigned count, unsigned divisor) { return (count + divisor - 1) / divisor; }

bool contains(const GridView::Indexes& indexes, uint16_t index) {
  return std::ranges::find(indexes, index) != indexes.end();
}

}  // namespace

// Clamped before the cast, which is undefined for a float out of range: 70000 becomes 65535, -3
// becomes 0 and 2.7 becomes 2.
uint16_t GridView::spacingOf(float points) {
  // NaN, too, is no gap.
  return points > 0 ? static_cast<uint16_t>(std::min<float>(points, UINT16_MAX)) : 0;
}

GridView* GridView::create(ScrollDirection direction, uint16_t columns, uint16_t rows, uint16_t hSpacing,
                           uint16_t vSpacing) {
  GridView* grid = create();
  if (!grid) return nullptr;
  grid->setScrollDirection(direction);
  grid->setColumnCnt(columns);
  grid->setRowCnt(rows);
  grid->setHSpacing(hSpacing);
  grid->setVSpacing(vSpacing);
  return grid;
}

bool GridView::init() {
  if (!ScrollView::init(kDefaultSize, nullptr)) return false;
  ScrollView::setScrollDirection(ScrollDirection::Vertical);
  setLongPressInterval(kCellLongPressInterval);
  return true;
}

// Settings

void GridView::setCellSize(int width, int height) {
  cellSize_ = {width, height};
  redraw();
}

void GridView::setPadding(uint16_t padding) {
  paddingTop_ = paddingRight_ = paddingBottom_ = paddingLeft_ = padding;
  redraw();
}

void GridView::setScrollDirection(ScrollDirection direction) {
  ScrollView::setScrollDirection(direction);
  redraw();
}

void GridView::setSorptionMode(bool snaps) {
  snapsToCells_ = snaps;
  // One pitch along the scroll direction and 0 across it. The pitch is handed over as a number, so
  // relayout() has to call this again when it changes.
  setSorption({snaps && isHorizontal() ? getPitch().width : 0, snaps && isVertical() ? getPitch().height : 0});
}

void GridView::drawRenderer(bool resize) {
  if (parsing_) return;
  if (resize) updateSizeFromContent(sizeOfCells(columnCnt_, rowCnt_));
  relayout();
}

// Geometry

Size GridView::sizeOfCells(unsigned across, unsigned down) const {
  return {paddingLeft_ + paddingRight_ + across * getPitch().width,
          paddingTop_ + paddingBottom_ + down * getPitch().height};
}

// 10 cells in 3 columns need 4 rows. A horizontal grid of 2 rows needs 5 columns for them, but in
// page mode, with 3 columns and 6 cells to a page, 2 whole pages and so 6 columns.
Size GridView::calcContainerSize() const {
  if (isVertical()) return sizeOfCells(columns(), divideRoundingUp(cellCount_, columns()));
  if (!isHorizontal()) return {};
  return sizeOfCells(pageMode_ ? getPageCount() * columns() : divideRoundingUp(cellCount_, rows()), rows());
}

Rect GridView::getCellRect(unsigned index) const {
  Rect rect;
  getCellRect(index, rect);
  return rect;
}

void GridView::getCellRect(unsigned index, Rect& rect) const {
  rect.size = cellSize_;
  const Size pitch = getPitch();
  float pageLeft = paddingLeft_;
  unsigned column = index % columns();
  unsigned row = index / columns();
  // With 3 columns, 2 rows and 6 cells to a page, index 7 is the second cell of page 1. Page mode
  // fills row by row and puts it in column 1, row 0; otherwise columns are filled first and it
  // lands in column 0, row 1.
  if (isHorizontal()) {
    const unsigned onPage = index % pageSize();
    const unsigned page = index / pageSize();
    pageLeft = std::trunc(paddingLeft_ + page * columns() * pitch.width);
    column = pageMode_ ? onPage % columns() : onPage / rows();
    row = pageMode_ ? onPage / columns() : onPage % rows();
  } else if (!isVertical()) {
    return;
  }
  // y runs upwards, so rows are counted down from the container's top. In a container 400 high
  // with a top padding of 10, a spacing of 5 and cells 50 high, row 0 has its origin at 400 - 65 =
  // 335 and row 1, a pitch of 60 further, at 275.
  rect.origin = {
      pageLeft + column * pitch.width + hSpacing_,
      std::trunc(container_->getHeight()) - (paddingTop_ + row * pitch.height + vSpacing_ + cellSize_.height)};
}

/// The half-open range of indexes outside which no cell can touch the rectangle. It is found from the first cell of
/// each page, so that the cost of a frame does not grow with the number of cells.
std::pair<unsigned, unsigned> GridView::indexRangeNear(const Rect& rect) const {
  const unsigned pages = getPageCount();
  if (pages < 2 || (!isHorizontal() && !isVertical())) return {0, cellCount_};

  const auto startOf = [this](unsigned page) { return getCellRect(page * pageSize()).center(); };
  Vec2 forward = isHorizontal() ? Vec2(1, 0) : Vec2(0, 1);
  // Later rows lie lower, so a vertical grid turns the axis round: the binary search below needs
  // positions that grow with the page.
  if (forward.dot(startOf(pages - 1) - startOf(0)) < 0) forward = -forward;
  // Not a structured binding: clang before 16 cannot capture one in a lambda.
  const auto bounds = std::minmax({forward.dot(rect.origin), forward.dot(rect.origin + rect.size.toVec2())});
  // The braced call of minmax returns values; its two-argument form would return references to
  // temporaries that are gone by now.
  const auto from = bounds.first, to = bounds.second;

  const auto along = [&](unsigned page) { return forward.dot(startOf(page)); };
  // The first page at which `before` stops holding; it holds for a leading run of pages.
  const auto firstWhereNot = [&](auto before) {
    unsigned low = 0, high = pages;
    while (low < high) {
      const unsigned middle = low + (high - low) / 2;
      if (before(along(middle))) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  };
  const unsigned firstWithin = firstWhereNot([&](auto at) { return at < from; });
  const unsigned firstBeyond = firstWhereNot([&](auto at) { return !(to < at); });
  // The pages on either side may reach into the rectangle although they do not start in it.
  const uint64_t end = uint64_t{firstBeyond + 1} * pageSize();
  // With 6 cells to a page, firstWithin 3 and firstBeyond 5 give the indexes from 12 up to, but
  // not including, 36. The max keeps the subtraction from wrapping below zero.
  return {(std::max(firstWithin, 1u) - 1) * pageSize(), std::min<uint64_t>(end, cellCount_)};
}

// The indexes come out in ascending order, which set_intersection in arrangeCells needs.
void GridView::getShowCells(const Rect& rect, Indexes& indexes) const {
  const auto [first, end] = indexRangeNear(rect);
  for (unsigned index = first; index < end; ++index) {
    if (getCellRect(index).intersectsRect(rect)) indexes.push_back(index);
  }
}

int GridView::getCellIndex(Vec2 point) const {
  Indexes indexes;
  getShowCells({point, Size()}, indexes);
  return indexes.empty() ? kNoCell : indexes.front();
}

// Loading

void GridView::load() {
  if (hasDataSource()) loadFromStart(cellCountCallfunc(this));
}

void GridView::testLoad() {
  if (testMode_) loadFromStart(testTotalCnt_);
}

void GridView::onEnter() {
  ScrollView::onEnter();
  testLoad();
}

void GridView::resizeFor(unsigned cellCount) {
  // The count comes first, because the container size is worked out from it.
  cellCount_ = std::min(cellCount, kMaxCells);
  setContainerSize(calcContainerSize());
  laidOut_ = geometry();
}

GridView::Geometry GridView::geometry() const {
  return {getContentSize(),
          cellSize_,
          hSpacing_,
          vSpacing_,
          columnCnt_,
          rowCnt_,
          {paddingTop_, paddingRight_, paddingBottom_, paddingLeft_},
          pageMode_,
          getScrollDirection()};
}

void GridView::relayout() {
  if (!laidOut_ || loading_ || (!isVertical() && !isHorizontal())) return;
  const Geometry was = *laidOut_;
  if (was == geometry()) return;
  const Handle<GridView> keepAlive(this);
  loading_ = true;
  // A running scroll jumps to its end first, so that the place kept is the one it was heading for.
  if (const std::optional<Vec2> going = scrollUnderWayTo()) placeContainer(*going);

  // How far the view had scrolled from the start, in cells of the pitch that they had.
  const Vec2 offset = getRestingOffset();
  const float scrolled = isHorizontal() ? -offset.x : -offset.y;
  const float pitchWas = isHorizontal() ? was.cell.width + 2.0f * was.hSpacing : was.cell.height + 2.0f * was.vSpacing;
  // 250 points at an old pitch of 100 are 2.5 cells, or 3 when snapping. At a new pitch of 120 the
  // distance becomes 300, or 360.
  float cells = pitchWas > 0 ? scrolled / pitchWas : 0;
  if (snapsToCells_) cells = std::round(cells);

  resizeFor(cellCount_);
  if (snapsToCells_) setSorptionMode(true);
  const float distance = cells * (isHorizontal() ? getPitch().width : getPitch().height);
  // The container's y at which its top edge meets the view's: 300 - 1000 = -700 for a view 300
  // high and a container of 1000.
  const float top = getHeight() - container_->getHeight();
  placeContainer(isHorizontal() ? Vec2(-distance, top) : Vec2(0, top + distance));
  // arrangeCells(false) does not position cells that stay in view, so they are moved here.
  for (const auto& [index, cell] : cachedCells_) cell->setPosition(getCellRect(index).center());
  arrangeCells(false);
  // The view has come to rest somewhere else, over another range: arrows and pages follow.
  handlerScrollEnd();
  loading_ = false;
}

void GridView::loadFromStart(unsigned cellCount) {
  const Handle<GridView> keepAlive(this);
  loading_ = true;
  // Were a running scroll completed only later, the way to the start would be measured from the wrong place.
  container_->stopAllActions();
  resizeFor(cellCount);
  if (isVertical() || isHorizontal()) scrollTo(isVertical() ? Location::Top : Location::Left);
  arrangeCells(true);
  loading_ = false;
}

void GridView::fresh() {
  if (!hasDataSource()) return;
  const Handle<GridView> keepAlive(this);
  const float left = container_->getPositionX();
  // Measured to the container's top edge, as its height may change: at y -700 and 1000 high the
  // top is at 300, and if the reload makes it 1200 high, y becomes 300 - 1200 = -900.
  const float top = container_->getPositionY() + container_->getHeight();
  // A scroll on its way (an arrow's step, say) goes on there after the reload, which would stop it halfway.
  const std::optional<Vec2> going = scrollUnderWayTo();
  const Vec2 goingFromTop = going ? Vec2(going->x, going->y + container_->getHeight()) : Vec2();
  load();

  const Vec2 target(isHorizontal() ? left : 0, isVertical() ? top - container_->getHeight() : 0);
  loading_ = true;
  // load() has gone to the start, so the way back is a distance from there.
  scrollTo(target - container_->getPosition());
  arrangeCells(true);
  loading_ = false;
  if (going) {
    const Vec2 end(isHorizontal() ? goingFromTop.x : 0, isVertical() ? goingFromTop.y - container_->getHeight() : 0);
    scrollTo(end - container_->getPosition(), true);
  }
}

void GridView::clean() {
  cachedCells_.clear();
  staleIndexes_.clear();
  container_->removeAllChildren();
}

// Cells

GridCell* GridView::getCellByIndex(unsigned index) const {
  // Null, too, for a valid index whose cell was not made yet or was handed on to another index. A
  // cell found here may be hidden.
  const auto found = index < cellCount_ ? cachedCells_.find(index) : cachedCells_.end();
  return found == cachedCells_.end() ? nullptr : found->second.get();
}

GridCell* GridView::requestCell(GridCell* reusable, unsigned index) {
  if (testMode_) return reusable ? reusable : GridCell::create(templateFile_);
  return cellAtIndexCallfunc ? cellAtIndexCallfunc(this, reusable, index) : nullptr;
}

void GridView::didScroll() { arrangeCells(false); }

void GridView::endScroll() {
  // While loading_ is set, the method that set it arranges the cells itself, once the container is
  // in place.
  if (!loading_) arrangeCells(false);
}

void GridView::arrangeCells(bool reloadAll) {
  if (reloadAll) {
    // With nothing counted as shown, every wanted index is fetched anew, and the stale marks have
    // even a cell that keeps its index refilled.
    shownIndexes_.clear();
    for (const auto& [index, cell] : cachedCells_) staleIndexes_.insert(index);
  }
  Indexes wanted;
  // The view in the container's own space: a container at x -200 shows what lies from 200 on.
  getShowCells({-container_->getPosition(), getContentSize()}, wanted);
  Indexes kept;
  std::ranges::set_intersection(wanted, shownIndexes_, std::back_inserter(kept));

  for (const auto& [index, cell] : cachedCells_) cell->setVisible(false);
  for (const uint16_t index : wanted) {
    if (contains(kept, index)) continue;
    bringIntoView(index, kept);
    // Counted as kept from now on, so that the next index cannot take the cell just placed.
    kept.push_back(index);
  }
  for (const uint16_t index : wanted) {
    if (GridCell* cell = getCellByIndex(index)) cell->setVisible(true);
  }
  if (reloadAll) selectCell(kMaxCells);  // which no cell has
  shownIndexes_ = std::move(wanted);
}

void GridView::bringIntoView(uint16_t index, const Indexes& kept) {
  uint16_t formerIndex = index;
  // formerIndex stays equal to index if the cell is the index's own, which is then refilled just
  // when stale. A cell taken from index 0 for index 6 loses the stale mark of 0 and is refilled in
  // either case.
  Handle<GridCell> cell = getAvailableCachedCell(kept, index, formerIndex);
  if (!cell) {
    cell = requestCell(nullptr, index);
    if (!cell) return;
    container_->addChild(cell);
  } else if (staleIndexes_.erase(formerIndex) > 0 || formerIndex != index) {
    requestCell(cell, index);
  }
  cachedCells_[index] = cell;
  cell->setPosition(getCellRect(index).center());
}

/// The cell that last showed the index, or else the one with the lowest index out of view, which leaves the cache.
Handle<GridCell> GridView::getAvailableCachedCell(const Indexes& kept, uint16_t index, uint16_t& formerIndex) {
  if (const auto own = cachedCells_.find(index); own != cachedCells_.end()) return own->second;
  const auto free = std::ranges::find_if(cachedCells_, [&](const auto& entry) { return !contains(kept, entry.first); });
  if (free == cachedCells_.end()) return nullptr;
  formerIndex = free->first;
  // The entry leaves the cache together with its handle, so the cell stays alive until it is
  // stored under the new index.
  return cachedCells_.extract(free).mapped();
}

void GridView::selectCell(unsigned index) {
  // A copy, as a cell may answer by reloading the grid.
  for (const auto& [cachedIndex, cell] : CellMap(cachedCells_)) cell->onSelected(cachedIndex == index);
}

// Paging

int GridView::getPageCount() const { return static_cast<int>(divideRoundingUp(cellCount_, pageSize())); }

int GridView::getPageIndex() const {
  const int pages = getPageCount();
  const Vec2 offset = getContentOffset();
  const float scrolled = isHorizontal() ? offset.x * container_->getWidth() : offset.y * container_->getHeight();
  const float extent = pages * (isHorizontal() ? columns() * getPitch().width : rows() * getPitch().height);
  // Without cells there are no pages, and the clamp below would get an upper bound of -1 under its
  // lower bound of 0.
  if (extent <= 0) return 0;
  // 450 scrolled through 3 pages of 300 gives 3 * 450 / 900 = 1.5, which is page 1.
  return static_cast<int>(std::clamp<float>(pages * (scrolled / extent), 0, pages - 1));
}

void GridView::pageTo(int page, bool animated, float speed) {
  // The way is counted in view sizes from the current page, so from page 1 to page 3 it is two. A
  // page out of range is ignored.
  if (page >= 0 && page < getPageCount()) scrollForward(getContentSize() * (page - getPageIndex()), animated, speed);
}

void GridView::previous(unsigned steps, bool animated, float speed) {
  // Cast before the minus, which on an unsigned number would wrap round to a huge positive one.
  scrollForward(getPitch() * -static_cast<float>(steps), animated, speed);
}

void GridView::next(unsigned steps, bool animated, float speed) { scrollForward(getPitch() * steps, animated, speed); }

/// Towards the end of the content, by the distance's width or height as the direction has it.
void GridView::scrollForward(Size distance, bool animated, float speed) {
  if (isHorizontal()) scrollTo({-distance.width, 0}, animated, speed);
  if (isVertical()) scrollTo({0, distance.height}, animated, speed);
}

// Touches

int GridView::cellIndexUnder(const engine::Touch& touch) const {
  return getCellIndex(container_->convertToNodeSpace(touch.getLocation()));
}

Handle<GridCell> GridView::getPressedCell() const {
  // Looked up anew at each event, as the cell may have left the cache since the touch began. The
  // handle keeps it alive through the callbacks.
  return pressedIndex_ == kNoCell ? nullptr : getCellByIndex(pressedIndex_);
}

bool GridView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  pressedIndex_ = cellIndexUnder(*touch);
  const auto cell = getPressedCell();
  // A control on the cell takes the tap; the view still scrolls under a drag that starts on it.
  if (cell && isTakenWithin(*cell, *touch)) {
    pressedIndex_ = kNoCell;
  } else if (cell) {
    cell->onFocus();
  }
  return true;
}

void GridView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  ScrollView::onTouchMoved(touch, event);
  // A drag, or a finger that has left the cell, ends the press: once kNoCell is set, neither a
  // click nor a long press reaches the cell.
  if (pressedIndex_ == kNoCell || (!isDrag(*touch) && cellIndexUnder(*touch) == pressedIndex_)) return;
  if (const auto cell = getPressedCell()) cell->onBlur();
  pressedIndex_ = kNoCell;
}

void GridView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  ScrollView::onTouchEnded(touch, event);
  const Handle<GridCell> cell = getPressedCell();
  if (!cell) return;
  // The container can reach beyond the view, so a cell may lie under the finger where it is not
  // shown; that is no click.
  const bool clicked = getViewBounds().containsPoint(convertToNodeSpace(touch->getLocation())) &&
                       cellIndexUnder(*touch) == pressedIndex_;
  cell->onBlur();
  if (clicked) clickCell(*cell);
}

void GridView::clickCell(GridCell& cell) {
  cell.onClick();
  cell.onSelected(true);
  for (const auto& [index, other] : CellMap(cachedCells_)) {
    if (other != &cell && other->isVisible()) other->onSelected(false);
  }
  reportTouch(cell, TouchType::Click);
}

void GridView::onLongPress() {
  const Handle<GridCell> cell = getPressedCell();
  if (!cell) return;
  cell->onLongPress();
  reportTouch(*cell, TouchType::LongPress);
}

void GridView::reportTouch(GridCell& cell, TouchType type) {
  // Called through a copy, so that the handler may replace cellTouchCallfunc while it runs.
  if (const auto callback = cellTouchCallfunc) callback(this, &cell, pressedIndex_, type);
}

void GridView::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<GridView> kAttributes{
      {"hspacing", [](GridView& grid, const Attr& attr) { grid.setHSpacing(spacingOf(attr.as<float>())); }},
      {"vspacing", [](GridView& grid, const Attr& attr) { grid.setVSpacing(spacingOf(attr.as<float>())); }},
      {"cellsize", [](GridView& grid, const Attr& attr) { grid.setCellSize(attr.as<Size>()); }},
      {"columncnt|column", &GridView::setColumnCnt},
      {"rowcnt|row", &GridView::setRowCnt},
      {"padding", &GridView::setPadding},
      {"paddingtop", &GridView::setPaddingTop},
      {"paddingright", &GridView::setPaddingRight},
      {"paddingbottom", &GridView::setPaddingBottom},
      {"paddingleft", &GridView::setPaddingLeft},
      {"testmode", &GridView::setTestMode},
      {"template|templatefile", &GridView::setTemplateFile},
      {"testtotalcnt|totalcnt", &GridView::setTestTotalCnt},
  };
  ScrollView::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
