#pragma once

#include "Classes/model/vo/pvp/RankVO.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/screen/GridBinder.h"
#include "Classes/view/common/screen/TabHost.h"
#include "lumo/widget/ListView.h"

namespace velmora {

/// One row of a ranking: place, name, level, leading hero and the value ranked. A touch on the head opens that
/// player's formation.
class RankCell : public ViewCell {
 public:
  static RankCell* create() { return engine::make<RankCell>(); }
  bool init() override;

  /// Fills the cell from the row at that index of the list shown.
  void updateCell(unsigned index);

 private:
  void showDifference(const RankDetailVO& row, RankType type);
  void showRankNo(uint32_t rank);

  uint64_t roleId_ = 0;
};

/// The rankings by battle point, level, arena, tower and boss damage, with the player's own entry below them. Opened
/// on the rank type of the tab to show first, `views.open<RankPanel>(RankType::Tower)`; by type, with that type as a
/// number, or null for the battle point.
class RankPanel : public BasePanel {
 public:
  static RankPanel* create(RankType first = RankType::BattlePoint) { return engine::make<RankPanel>(first); }
  using BasePanel::init;
  bool init(RankType first);

  void doClick(RankType type, bool hideWhileLoading);
  void send(RankType type);

  void onEnter() override;
  void onWindowResized(Size before) override;

 private:
  /// A row spans the grid, whose width follows the window's.
  void fitRowsToGrid();
  /// The tab button of that index in a box that the list of tabs lays out.
  lumo::Widget* makeTab(int tab, const lumo::ListView& tabs);
  void updateUIRank();
  void updateUIBtn();
  void updateSelf(bool shown);
  void showSelfDifference(const RankVO& list);
  void showRankNo(const RankVO& list);

  RankType opening_ = RankType::BattlePoint;  ///< the tab of the first showing; later showings open the first tab
  GridBinder grid_;
  TabHost tabs_;
  bool listShown_ = false;
};

}  // namespace velmora
