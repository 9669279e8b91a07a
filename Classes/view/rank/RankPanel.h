#pragma once

#include "Classes/model/vo/pvp/RankVO.h"
#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/screen/GridBinder.h"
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
/// with the rank type of the tab to show first, or null for the battle point.
class RankPanel : public BasePanel {
 public:
  static RankPanel* create(const Value& argument) { return engine::make<RankPanel>(argument); }
  bool init(const Value& argument);

  void doClick(RankType type, bool hideWhileLoading);
  void send(RankType type);

  void onEnter() override;

 private:
  /// The tab button of that index in a box that the list of tabs lays out.
  lumo::Widget* makeTab(int tab, const lumo::ListView& tabs);
  void updateUIRank();
  void updateUIBtn();
  void updateSelf(bool shown);
  void showSelfDifference(const RankVO& list);
  void showRankNo(const RankVO& list);

  Value opening_;
  GridBinder grid_;
  bool listShown_ = false;
};

}  // namespace velmora
