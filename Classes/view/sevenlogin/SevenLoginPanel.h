#pragma once

#include <vector>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace velmora {

/// One day of the seven-day login: its rewards, and its button or the mark of a day taken.
class SevenLoginCell : public ViewCell {
 public:
  static SevenLoginCell* create(int index) {
    return engine::makeWith<SevenLoginCell>([](SevenLoginCell& cell, int) { return cell.init(); }, index);
  }
  bool init() override;
  void updateCell(unsigned index);
};

/// The rewards of a new role's first days, each taken once the server counts the day as reached. A hero among them
/// is revealed when the server announces it. A day whose answer the connection took is asked for again once the game
/// is back, so that a reward the server gave meanwhile shows as taken.
class SevenLoginPanel : public ViewPanel {
 public:
  static SevenLoginPanel* create() { return engine::make<SevenLoginPanel>(); }
  bool init() override;

  void onEnter() override;
  void onCrossDay() override;

  /// Reveals the next hero that the server has announced, and then the next, until none is left.
  void showHeroPanel(const PrizeRes& prize);
  bool isRevealing() const { return revealing_; }

 private:
  void showTaken();
  void revealLater(float delay);

  GridBinder grid_;
  std::vector<PrizeRes> heroPrizes_;  ///< the heroes among the days taken while the panel is open
  bool revealing_ = false;
};

}  // namespace velmora
