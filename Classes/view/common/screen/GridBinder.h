#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Classes/view/common/Layout.h"
#include "lumo/widget/GridView.h"

namespace velmora {

/// Feeds a grid of a layout. It only refers to the widgets, so keep it as a member to reload later, or let it go.
/// Without a grid, every call does nothing.
///
///     grid_ = GridBinder(*this, "grid_view");
///     grid_.cells<HeroCell>([this] { return ids_.size(); }, [this](HeroCell& cell, unsigned i) { cell.fill(ids_[i]);
///     })
///         .onClick([this](unsigned i) { choose(ids_[i]); })
///         .arrows("btn_arrow_left", "btn_arrow_right")
///         .load();
///
/// The callbacks are never given an index at or beyond the count of that moment.
class GridBinder {
 public:
  using Count = std::function<size_t()>;
  using IndexAction = std::function<void(unsigned index)>;

  GridBinder() = default;
  /// The layout must outlast the call of `arrows`.
  GridBinder(const LayoutAccess& layout, std::string_view id)
      : layout_(&layout), grid_(layout.find<lumo::GridView>(id)), selection_(std::make_shared<Selection>()) {}
  /// For a grid that was made in code.
  explicit GridBinder(lumo::GridView* grid) : grid_(grid), selection_(std::make_shared<Selection>()) {}

  /// Cells of a class of their own, made by its `init()`. They are reused, so `fill` sets everything.
  template <std::derived_from<lumo::GridCell> Cell>
  GridBinder& cells(const Count& count, std::function<void(Cell&, unsigned index)> fill) {
    return cells<Cell>(
        count, [] { return engine::make<Cell>(); }, std::move(fill));
  }
  /// The same for cells that `create` makes.
  template <std::derived_from<lumo::GridCell> Cell>
  GridBinder& cells(const Count& count, std::function<Cell*()> create,
                    std::function<void(Cell&, unsigned index)> fill) {
    return bind(count, std::move(create),
                [fill = std::move(fill)](lumo::GridCell& cell, unsigned i) { fill(static_cast<Cell&>(cell), i); });
  }
  /// Cells that are just a layout.
  GridBinder& cells(const std::string& cellLayout, const Count& count,
                    std::function<void(ViewCell&, unsigned index)> fill);

  GridBinder& onClick(IndexAction action) { return onTouch(lumo::TouchType::Click, std::move(action)); }
  /// Keeps one index selected, or none. A click selects its cell before `onClick` hears of it, and after every fill
  /// the cell is told whether it is the selected one, through `GridCell::setSelected`.
  GridBinder& keepSelection(int first = kNoSelection);
  /// Selects the index, or none, and shows it on the cells in view.
  void select(int index) const;
  int selected() const { return selection_ ? selection_->index : kNoSelection; }
  static constexpr int kNoSelection = -1;
  GridBinder& onLongPress(IndexAction action) { return onTouch(lumo::TouchType::LongPress, std::move(action)); }

  /// Each arrow shows while there is more on its side, and scrolls by `steps` columns or rows; 0 is one page. They take
  /// the grid's end-of-scroll callback.
  GridBinder& arrows(std::string_view backId, std::string_view forwardId, unsigned steps = 0);
  GridBinder& arrows(lumo::Widget* back, lumo::Widget* forward, unsigned steps = 0);

  /// What each index shows, by an id of its own. A list that is filled again within a double tap of a touch on it takes
  /// no second touch where another row has come under the finger; without ids, every row that lies there after the
  /// fill counts as another.
  GridBinder& rowIds(std::function<uint64_t(unsigned index)> idOf);

  /// A widget of the layout, a line that says the list is empty: each load and fresh shows it when the count is 0 and
  /// hides it otherwise. Until the first, it stays as the layout has it.
  GridBinder& emptyNote(std::string_view id);

  /// Fills the grid from its start.
  void load() const;
  /// Fills it anew where it stands.
  void fresh() const;
  void updateArrows() const;

  lumo::GridView* get() const { return grid_; }
  /// The cell that last showed the index, or null.
  template <class Cell = ViewCell>
  Cell* cellAt(unsigned index) const {
    return grid_ ? dynamic_cast<Cell*>(grid_->getCellByIndex(index)) : nullptr;
  }

 private:
  GridBinder& bind(const Count& count, std::function<lumo::GridCell*()> create,
                   std::function<void(lumo::GridCell&, unsigned)> fill);
  GridBinder& onTouch(lumo::TouchType type, IndexAction action);
  void refill(bool fromStart) const;
  void showSelection() const;
  void showEmptyNote() const;

  const LayoutAccess* layout_ = nullptr;
  WeakHandle<lumo::GridView> grid_;
  WeakHandle<lumo::Widget> back_;
  WeakHandle<lumo::Widget> forward_;
  WeakHandle<lumo::Widget> emptyNote_;
  Count count_;
  struct Selection {
    bool kept = false;
    int index = kNoSelection;
  };
  std::shared_ptr<Selection> selection_;  // shared with the grid's callbacks
  struct Rows {
    std::function<uint64_t(unsigned)> idOf;
    std::map<unsigned, uint64_t> shown;  ///< the id that each index had when it was last filled
  };
  std::shared_ptr<Rows> rows_ = std::make_shared<Rows>();
};

}  // namespace velmora
