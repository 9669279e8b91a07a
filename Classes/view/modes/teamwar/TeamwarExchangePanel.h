#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// A hero of the player's formation, greyed and marked when it is the one the player brings to his team.
class TeamwarExchangeCell : public ViewCell {
 public:
  static TeamwarExchangeCell* create() { return engine::make<TeamwarExchangeCell>(); }
  bool init() override;
  void updateCell(uint32_t heroId);
};

/// The heroes of the player's formation, to choose the one he brings to his team.
class TeamwarExchangePanel : public ViewPanel {
 public:
  using SelectCallfunc = std::function<void(uint32_t heroId)>;

  static TeamwarExchangePanel* create() { return engine::make<TeamwarExchangePanel>(); }
  bool init() override;

  void setCallfuncSelect(SelectCallfunc callback) { select_ = std::move(callback); }
  void onCellClicked(unsigned index);

 private:
  /// The formation's heroes, in the order of their places.
  static std::vector<uint32_t> formationHeroes();

  SelectCallfunc select_;
  GridBinder grid_;
};

}  // namespace velmora
