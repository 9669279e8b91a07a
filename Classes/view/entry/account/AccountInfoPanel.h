#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The account at a glance, from the head icon of the town: ids, levels, power, experience, the leader's head, and a
/// countdown to the next point of strength.
class AccountInfoPanel : public ViewPanel {
 public:
  static AccountInfoPanel* create() { return engine::make<AccountInfoPanel>(); }
  ~AccountInfoPanel() override;
  bool init() override;

  /// The gift-code, head-icon and log-out buttons: only a click does anything. Logging out asks first.
  void handlerFunc(lumo::Widget* widget, lumo::TouchType type);
  void updateStrengthCountDownText(float elapsed);
  /// MM:SS of the seconds left; hours are not shown.
  static std::string minutesAndSeconds(uint32_t seconds);

 private:
  void fill();
  /// The music and sound buttons name what is on now.
  void showSwitches();
};

/// The panel in which a gift code is exchanged for its rewards.
class AccountgGift : public ViewPanel {
 public:
  static AccountgGift* create() { return engine::make<AccountgGift>(); }
  bool init() override;
  /// The cancel and confirm buttons: only a click does anything.
  void handlerFunc(lumo::Widget* widget, lumo::TouchType type);
  void playResult();

 private:
  void exchange();
};

}  // namespace velmora
