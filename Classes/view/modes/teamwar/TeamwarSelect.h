#pragma once

#include <cstdint>

#include "Classes/view/common/DataNode.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// A target of the team list: its name and figure, and, while chosen, a menu to found a team or join one.
class TeamwarSelectCell : public ViewCell {
 public:
  static TeamwarSelectCell* create() { return engine::make<TeamwarSelectCell>(); }
  bool init() override;

  void updateCell(unsigned index);
  void showSelected(bool selected);
  void onSelected(bool selected) override { showSelected(selected); }

 private:
  uint32_t target_ = 0;
};

/// The page of a player in no team: one cell a target.
class TeamwarSelect : public DataNode {
 public:
  static TeamwarSelect* create() { return engine::make<TeamwarSelect>(); }
  bool init() override;

  /// Chooses the target at the index: its cell opens its menu, and the one chosen before closes its own.
  void onCellClicked(unsigned index);

 private:
  GridBinder grid_;
};

}  // namespace velmora
