#pragma once

#include <cstdint>
#include <functional>

#include "Classes/app/EngineTypes.h"
#include "lumo/widget/GridView.h"

namespace velmora {

/// The tower's floors: a grid that is stacked from the bottom up and keeps telling where the lift is ("gridviewex2").
class GridViewEx2 : public lumo::GridView {
 public:
  /// Is told after each load and scroll whether the current floor has a cell, where in the world that cell is, and how
  /// far up the tower the view has come (0 to 1).
  std::function<void(bool found, Vec2 position, float ratio)> liftCallfunc;

  static GridViewEx2* create() { return engine::make<GridViewEx2>(); }
  static GridViewEx2* create(lumo::ScrollDirection direction, uint16_t columns, uint16_t rows, uint16_t hSpacing,
                             uint16_t vSpacing);

  /// Reloads and shows the bottom.
  void load() override;
  /// Reloads and jumps to a floor, with the one above it at the top of the view, below its padding there.
  void load(unsigned floor);
  /// Reloads and rides up by one floor. The lift is not reported during the ride.
  void loadEffect(unsigned floor);
  /// Reloads and stays at the same distance from the bottom.
  void fresh() override;
  /// Takes a changed cell count without refilling the cells.
  virtual void updateCellNum();
  /// Sets the current floor and nothing else.
  void setIDX(unsigned floor) { floor_ = floor; }
  void calLiftInfo();

  using GridView::getCellRect;
  void getCellRect(unsigned index, Rect& rect) const override;
  void didScroll() override;
  void endScroll() override;

 private:
  bool reload(const std::function<void()>& scroll);

  unsigned floor_ = 0;
  bool reportsLift_ = true;
};

}  // namespace velmora
