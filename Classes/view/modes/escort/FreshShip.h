#pragma once

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/modes/escort/FreshShipCell.h"

namespace velmora {

class RoleStatusVO;

/// Preparing the cargo before it sets out: its quality is refreshed, its guards inspired and a friend chosen to guard
/// it; the start closes the panel.
class FreshShip : public BasePanel {
 public:
  static FreshShip* create() { return engine::make<FreshShip>(); }
  bool init() override;

  /// The role status of the chosen helper among the friends model's search results, or null.
  const RoleStatusVO* getHelperStatus() const;
  /// Whether everything is at hand to draw the helper.
  bool getHelperInfo() const;
  void sureBuy();
  void updateShipCell(int /*quality*/) {}

  void onEnter() override;

 private:
  void load();
  /// Frames the cell of the cargo that the server holds, and no other.
  void selectCargo();
  void updatePrize();
  void updateTime();
  void updateBuff(bool play);
  void updateFriend();
  void updateCost();
  void playAnim();
  void openFriendList();
  void refresh();
  void inspire();
  FreshShipCell* cellOf(uint32_t quality) const;

  Layout layout_;
  engine::Vector<FreshShipCell> cells_;
  uint32_t shownQuality_ = 0;  // until a refresh's answer has been shown: whether it rose
};

}  // namespace velmora
