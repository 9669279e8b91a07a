/*
 * Lists an item's sources in one scrolling column and leads the player to the one tapped. It keeps
 * only the source ids; each row's kind and open state are worked out again from its id whenever
 * the row is filled or tapped. The ids must be in place before the grid is loaded, and the grid
 * before its rows can slide in.
 */
#include "Classes/view/common/origin/ItemOriginGridView.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/view/common/origin/ItemOriginGridCell.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora {
namespace {

constexpr Size kListSize{440, 380};
// Also sets the row height: 380 / 4 = 95.
constexpr uint16_t kRowsInView = 4;

/// Only these features give items.
void goToFeature(ViewFunc feature) {
  constexpr int kShopPage = 2;
  ViewMgr& views = *ViewMgr::getInstance();
  switch (feature) {
    case ViewFunc::Shop: views.showPanel(PanelType::Shop, Value(kShopPage)); break;
    case ViewFunc::Arena: views.showScene(SceneType::Arena); break;
    case ViewFunc::Gacha: views.showPanel(PanelType::Gacha); break;
    case ViewFunc::Tower: views.showPanel(PanelType::Tower); break;
    case ViewFunc::Rich: views.showPanel(PanelType::Rich); break;
    case ViewFunc::Guard: views.showPanel(PanelType::Guard); break;
    case ViewFunc::Escort: views.showPanel(PanelType::Escort); break;
    // A tap on an open feature that is not listed above does nothing.
    default: break;
  }
}

}  // namespace

bool ItemOriginGridView::init(int itemId) {
  const ItemCfg* item = cfgRow<ItemCfg>(itemId);
  // The item is checked first, so an unknown id fails before the widget is set up.
  if (!item || !Widget::init()) return false;

  setContentSize(kListSize);
  sourceIds_ = item->getSource_id();
  addGrid();
  slideRowsIn();
  onNotice(eMessageLevel_Hosting_S, [this](CommData&) { grid_.fresh(); });  // a sweep has used up attempts
  return true;
}

void ItemOriginGridView::addGrid() {
  auto* grid = lumo::GridView::create(lumo::ScrollDirection::Vertical, 1, kRowsInView, 0, 0);
  addWidget(grid);
  grid->setContentSize(kListSize);
  grid->setCellSize({kListSize.width, kListSize.height / kRowsInView});
  grid->setLeft(0);
  grid->setBottom(0);
  grid->setSorptionMode(true);

  // The same index into `sourceIds_` serves for filling and for taps, and the row count is that
  // vector's size. Changing the ids therefore calls for loading the grid again.
  const auto fill = [this](ItemOriginGridCell& cell, unsigned i) { cell.updateCell(ItemOrigin::of(sourceIds_[i])); };
  grid_ = GridBinder(grid);
  grid_.cells<ItemOriginGridCell>([this] { return sourceIds_.size(); }, fill)
      .onClick([this](unsigned i) { onOriginCellClicked(i); })
      .load();
}

void ItemOriginGridView::slideRowsIn() {
  // Rows start 450 to the left, the list's width plus 10, and move back by the same amount, so
  // each ends where the grid had put it. Row 3 starts after 0.09 s and arrives at 0.29 s. With
  // fewer than four sources the missing cells are skipped.
  constexpr Vec2 kSlide{kListSize.width + 10, 0};
  for (unsigned row = 0; row < kRowsInView; ++row) {
    ViewCell* cell = grid_.cellAt(row);
    if (!cell) continue;
    cell->setPosition(cell->getPosition() - kSlide);
    cell->runAction(act::sequence(act::delay(static_cast<float>(row) * 0.03f), act::moveBy(0.2f, kSlide)));
  }
}

void ItemOriginGridView::onOriginCellClicked(unsigned index) const {
  const ItemOrigin origin = ItemOrigin::of(sourceIds_[index]);
  if (origin.kind == ItemOrigin::Kind::Unknown) return;

  const bool isStage = origin.kind == ItemOrigin::Kind::Stage;
  // Asked at the time of the tap, so the answer holds even if the place has opened since the row
  // was drawn.
  if (!origin.isOpen()) {
    ToastView::Toast(Lang::get("view", "comm", "tips", isStage ? "no_level" : "no_func"));
  } else if (isStage) {
    ViewMgr::getInstance()->showPanel(PanelType::Level, Value(origin.target));
  } else {
    goToFeature(static_cast<ViewFunc>(origin.target));
  }
}

}  // namespace velmora
