/*
 * Wires a grid's count, cell and touch callbacks to the caller's functions, then refills the grid
 * and brings selection, arrows and empty note back in step with it. The callbacks hold the
 * selection and the row ids through shared pointers instead of the binder, so they outlive it and
 * still see what `keepSelection`, `select` or `rowIds` changes after `cells`. A refill also
 * compares the row under a recent tap before and after, and shields that spot when another row has
 * come there.
 */
#include "Classes/view/common/screen/GridBinder.h"

#include <optional>

#include "Classes/view/common/DoubleTap.h"

namespace velmora {
namespace {

/// Above the cells, for what must hear a touch before them.
constexpr int kOnTop = 1000;

void showArrows(const lumo::GridView& grid, lumo::Widget* back, lumo::Widget* forward) {
  if (back) back->setVisible(!grid.isBegin());
  if (forward) forward->setVisible(!grid.isEnd());
}

}  // namespace

GridBinder& GridBinder::cells(const std::string& cellLayout, const Count& count,
                              std::function<void(ViewCell&, unsigned)> fill) {
  const auto create = [cellLayout] { return engine::makeWith<ViewCell>(&ViewCell::initWithLxml, cellLayout); };
  return cells<ViewCell>(count, create, std::move(fill));
}

GridBinder& GridBinder::bind(const Count& count, std::function<lumo::GridCell*()> create,
                             std::function<void(lumo::GridCell&, unsigned)> fill) {
  if (!grid_) return *this;
  count_ = count;
  grid_->cellCountCallfunc = [count](lumo::GridView*) { return static_cast<unsigned>(count()); };
  grid_->cellAtIndexCallfunc = [count, create = std::move(create), fill = std::move(fill), selection = selection_,
                                rows = rows_](lumo::GridView*, lumo::GridCell* reusable, unsigned index) {
    lumo::GridCell* cell = reusable ? reusable : create();
    // The count is read afresh for each cell, so an index past the end of a list that has shrunk
    // gets its cell back without `fill` being called.
    if (cell && index < count()) {
      fill(*cell, index);
      if (rows->idOf) rows->shown[index] = rows->idOf(index);
      if (selection && selection->kept) cell->setSelected(static_cast<int>(index) == selection->index);
    }
    return cell;
  };
  return *this;
}

GridBinder& GridBinder::keepSelection(int first) {
  if (!grid_) return *this;
  selection_->kept = true;
  selection_->index = first;
  // Clicks select only inside a touch handler, so an empty one is installed when the grid has
  // none; a later `onClick` takes its place.
  if (!grid_->cellTouchCallfunc) onClick([](unsigned) {});
  return *this;
}

void GridBinder::select(int index) const {
  if (!grid_) return;
  selection_->index = index;
  showSelection();
}

void GridBinder::showSelection() const {
  // The grid forgets its own choice on a fill; -1 as an index matches no cell.
  if (grid_ && selection_->kept) grid_->selectCell(static_cast<unsigned>(selection_->index));
}

GridBinder& GridBinder::onTouch(lumo::TouchType wanted, IndexAction action) {
  if (!grid_) return *this;
  if (wanted == lumo::TouchType::LongPress) grid_->enableLongPress(true);
  // The grid has one callback for all kinds of touch: the other kinds go on to the one that was there before.
  grid_->cellTouchCallfunc = [wanted, action = std::move(action), others = grid_->cellTouchCallfunc,
                              selection = selection_](lumo::GridView* grid, lumo::GridCell* cell, unsigned index,
                                                      lumo::TouchType type) {
    // A handler passes on only the kinds it does not want, so a second `onClick` replaces the
    // first, while an `onLongPress` leaves it working.
    if (type != wanted) {
      if (others) others(grid, cell, index, type);
    } else if (grid->cellCountCallfunc && index < grid->cellCountCallfunc(grid)) {
      // The choice is stored before the action runs, so `selected()` already gives the new index
      // inside it.
      if (type == lumo::TouchType::Click && selection->kept) {
        selection->index = static_cast<int>(index);
        grid->selectCell(index);
      }
      action(index);
    }
  };
  return *this;
}

GridBinder& GridBinder::arrows(std::string_view backId, std::string_view forwardId, unsigned steps) {
  return layout_ ? arrows(layout_->find(backId), layout_->find(forwardId), steps) : *this;
}

GridBinder& GridBinder::arrows(lumo::Widget* back, lumo::Widget* forward, unsigned steps) {
  if (!grid_) return *this;
  back_ = back;
  forward_ = forward;
  // The page is measured once, here: a horizontal grid of 4 columns and 2 rows steps by 4, a
  // vertical one by 2.
  if (steps == 0) {
    const bool sideways = grid_->getScrollDirection() == lumo::ScrollDirection::Horizontal;
    steps = sideways ? grid_->getColumnCnt() : grid_->getRowCnt();
  }

  bindClick(back, [grid = grid_, steps] {
    if (grid) grid->previous(steps, true);
  });
  bindClick(forward, [grid = grid_, steps] {
    if (grid) grid->next(steps, true);
  });
  grid_->setEndScrollCallfunc(
      [grid = grid_, back = back_, forward = forward_](lumo::ScrollView*) { showArrows(*grid.get(), back, forward); });
  updateArrows();
  return *this;
}

GridBinder& GridBinder::emptyNote(std::string_view id) {
  // The id is looked up at once, so the layout must still exist at this call; a binder made from a
  // bare grid has no layout and gets no note.
  emptyNote_ = layout_ ? layout_->find(id) : nullptr;
  return *this;
}

GridBinder& GridBinder::rowIds(std::function<uint64_t(unsigned)> idOf) {
  rows_->idOf = std::move(idOf);
  rows_->shown.clear();
  return *this;
}

void GridBinder::load() const { refill(true); }

void GridBinder::fresh() const { refill(false); }

void GridBinder::refill(bool fromStart) const {
  if (grid_) {
    // A tap on the list that may have moved its rows, and the row that it touched.
    const auto tap = recentTap();
    const bool touched = tap && wasTakenInside(tap->release, *grid_.get());
    // Called before and after the fill with the same touch point, so a different result means that
    // the content has moved under the finger.
    const auto indexUnder = [this, &tap] {
      return grid_->getCellIndex(grid_->getContainer()->convertToNodeSpace(tap->release.location));
    };
    // Must be read before the fill, which overwrites `shown` with the new ids.
    std::optional<uint64_t> touchedId;
    if (touched && rows_->idOf) {
      const auto shown = rows_->shown.find(static_cast<unsigned>(indexUnder()));
      if (shown != rows_->shown.end()) touchedId = shown->second;
    }

    fromStart ? grid_->load() : grid_->fresh();

    if (touched) {
      const int now = indexUnder();
      const bool rowThere = now != lumo::GridView::kNoCell && count_ && static_cast<size_t>(now) < count_();
      // If the finger was on id 7 and the row there now has id 9, the shield goes up; if it is
      // still 7, even at another index, a second tap goes through.
      const bool another = !rows_->idOf || !touchedId || rows_->idOf(static_cast<unsigned>(now)) != *touchedId;
      if (rowThere && another) grid_->addChild(DoubleTapShield::create(tap->release.location, tap->left), kOnTop);
    }
  }
  showSelection();
  updateArrows();
  showEmptyNote();
}

void GridBinder::showEmptyNote() const {
  // While no count has been bound, the note is hidden.
  if (emptyNote_) emptyNote_->setVisible(count_ && count_() == 0);
}

void GridBinder::updateArrows() const {
  if (grid_) showArrows(*grid_.get(), back_, forward_);
}

}  // namespace velmora
