#include "Classes/view/common/widget/grid/GridViewEx2.h"

#include <cmath>

#include "Classes/base/util/Numbers.h"
#include "engine/core/Director.h"
#include "lumo/node/GridCell.h"
#include "lumo/widget/BaseBox.h"

namespace velmora {
namespace {

/// The height of the tower that the lift's ratio is measured against.
constexpr int kTowerFloors = 120;
constexpr float kFloorsPerSecond = 2;

}  // namespace

GridViewEx2* GridViewEx2::create(lumo::ScrollDirection direction, uint16_t columns, uint16_t rows, uint16_t hSpacing,
                                 uint16_t vSpacing) {
  GridViewEx2* grid = create();
  if (!grid) return nullptr;
  grid->setScrollDirection(direction);
  grid->setColumnCnt(columns);
  grid->setRowCnt(rows);
  grid->setHSpacing(hSpacing);
  grid->setVSpacing(vSpacing);
  return grid;
}

/// Takes the count, scrolls as told and refills the cells. False without a data source.
bool GridViewEx2::reload(const std::function<void()>& scroll) {
  if (!hasDataSource()) return false;
  const Handle<GridViewEx2> keepAlive(this);
  loading_ = true;
  resizeFor(cellCountCallfunc(this));
  scroll();
  arrangeCells(true);
  loading_ = false;
  calLiftInfo();
  reportsLift_ = true;
  return true;
}

void GridViewEx2::load() {
  reload([this] {
    if (isVertical()) scrollTo(Location::Bottom);
    if (isHorizontal()) scrollTo(Location::Left);
  });
}

void GridViewEx2::load(unsigned floor) {
  floor_ = floor;
  reload([this] {
    container_->stopAllActions();  // the rest of a ride would be added to the jump
    // The padding above the top floor is room beyond what the floors are laid out for, not part of the view. The
    // shaft stands on whole points, as a ride ends on them: a window whose room beyond the design is a fraction of a
    // point would otherwise end a ride a fraction away from the floor that it rode to.
    const float y = getScrollRect().getMaxY() + getHeight() - getPaddingBottom() - getCellRect(floor_ + 1).getMaxY();
    scrollTo(Vec2(0, std::trunc(y) - container_->getPositionY()));
  });
}

void GridViewEx2::loadEffect(unsigned floor) {
  const Handle<GridViewEx2> keepAlive(this);
  const float height = getCellSize().height;
  if (!reload([&] { scrollTo(Vec2(0, -height), true, kFloorsPerSecond * height); })) return;
  reportsLift_ = false;
  floor_ = floor;
}

void GridViewEx2::fresh() {
  const Vec2 former = container_->getPosition();
  const Vec2 target(isHorizontal() ? former.x : 0, isVertical() ? former.y : 0);
  reload([&] { scrollTo(target - container_->getPosition()); });
}

void GridViewEx2::updateCellNum() {
  if (!cellCountCallfunc) return;
  const unsigned count = cellCountCallfunc(this);
  if (count == getCellCount()) return;
  resizeFor(count);
  scrollTo(Vec2(0, getCellSize().height));
  calLiftInfo();
}

void GridViewEx2::getCellRect(unsigned index, Rect& rect) const {
  const unsigned page = index / pageSize();
  const unsigned place = index % pageSize();
  const bool fillsColumns = isHorizontal() && !getPageMode();
  const unsigned column = fillsColumns ? place / rows() : place % columns();
  const unsigned row = fillsColumns ? place % rows() : place / columns();
  const Size pitch = getPitch();
  const Vec2 inPage(getHSpacing() + column * pitch.width, getPaddingTop() + getVSpacing() + row * pitch.height);

  rect.size = getCellSize();
  if (isVertical()) {
    rect.origin = inPage + Vec2(getPaddingLeft(), page * rows() * pitch.height);
  } else if (isHorizontal()) {
    rect.origin = inPage + Vec2(std::trunc(getPaddingLeft() + page * columns() * pitch.width), -rect.size.height);
  }
}

void GridViewEx2::calLiftInfo() {
  const auto callback = reportsLift_ ? liftCallfunc : nullptr;
  if (!callback) return;
  // A cell out of view stays cached, hidden, and the more of them the taller the window: the lift goes with its cell
  // only while that shows.
  const lumo::GridCell* cell = getCellByIndex(floor_);
  if (cell && !cell->isVisible()) cell = nullptr;
  const float climbed = container_->convertToNodeSpace({}).y;
  const float climbable = kTowerFloors * getCellSize().height - engine::Director::getInstance().getWinSize().height;
  callback(cell != nullptr, cell ? container_->convertToWorldSpace(cell->getPosition()) : Vec2(),
           rules::safeRatio(climbed, climbable));
}

void GridViewEx2::didScroll() {
  GridView::didScroll();
  calLiftInfo();
}

void GridViewEx2::endScroll() {
  GridView::endScroll();
  calLiftInfo();
  reportsLift_ = true;
}

}  // namespace velmora
